/*
 * Shows floating messages on a canvas and follows them through simulated time. SetUp creates the
 * canvas and instantiates the utility's prefab, after which the static calls reach that instance
 * and put their messages under the canvas. The tests then inspect the canvas children directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ToolkitTestSupport.h"
#include "framework/GameContext.h"
#include "framework/GameMessageUtil.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"

namespace bs {
namespace {

class GameMessageUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = game.world->CreateNode("Canvas");
    Node* holder = Resources::Instantiate("Prefabs/Common/GameMessageUtil", *game.world);
    ASSERT_NE(holder, nullptr) << Resources::LastError();
    util = holder->GetComponent<GameMessageUtil>();
  }
  // The messages on the canvas.
  size_t Messages() const {
    // A node marked for destruction can still be listed among the children, so it is left out of
    // the count.
    size_t n = 0;
    for (const auto& c : canvas->children()) n += c->IsDestroying() ? 0 : 1;
    return n;
  }

  testing::ToolkitGame game;
  Node* canvas = nullptr;
  GameMessageUtil* util = nullptr;
};

TEST_F(GameMessageUtilTest, TheUtilityIsThePersistentInstanceAtTheOrigin) {
  EXPECT_EQ(GameMessageUtil::Instance(), util);
  EXPECT_TRUE(GameContext::IsPersistent(util->node()));
  EXPECT_EQ(util->node()->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(GameMessageUtilTest, AMessageRisesTo200FadingAndIsGoneAfterTwoSeconds) {
  GameMessageUtil::NormalMessage("+$25");
  ASSERT_EQ(Messages(), 1u);
  Node* message = canvas->child(0);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_EQ(message->localPosition(), (Vec3{0, 0, 0}));
  auto* text = message->GetComponentInChildren<Text>(true);
  EXPECT_EQ(text->text, "+$25");

  // Halfway through the two seconds the message must be strictly between its start and end, in
  // height and in alpha.
  game.Run(1.0);
  EXPECT_GT(message->localPosition().y, 0);
  EXPECT_LT(message->localPosition().y, 200);
  EXPECT_LT(text->color.a, 1.0f);
  EXPECT_GT(text->color.a, 0.0f);
  // The total is now 2.05 seconds, a little past the end, so frame steps that do not add up
  // exactly cannot leave the message alive.
  game.Run(1.05);
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(GameMessageUtilTest, ASpriteMessageBoxesThePictureWithItsProportions) {
  auto wide = std::make_shared<Sprite>(Sprite{"Sprites/wide", "", 300, 100});
  GameMessageUtil::SpriteMessage(wide, "Combo!");
  ASSERT_EQ(Messages(), 1u);
  Node* message = canvas->child(0);
  Node* picture = message->Find("image");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetComponent<Image>()->sprite, wide);
  // 300 by 100 gives a ratio of 3; the box may scale the picture but not stretch it.
  EXPECT_FLOAT_EQ(picture->size().x / picture->size().y, 3.0f);
  EXPECT_EQ(message->GetComponentInChildren<Text>(true)->text, "Combo!");
  // Every direct child fades, the picture too.
  game.Run(1.0);
  EXPECT_LT(picture->GetComponent<Image>()->color.a, 1.0f);
}

TEST_F(GameMessageUtilTest, NothingIsShownWithoutWhatAMessageNeeds) {
  GameMessageUtil::SpriteMessage(nullptr, "no picture");
  util->NormalTipsObj.clear();
  GameMessageUtil::NormalMessage("no template");
  EXPECT_EQ(Messages(), 0u);

  util->node()->Destroy();
  // The frame lets the destruction take effect before the instance is looked up.
  game.Frame();
  EXPECT_EQ(GameMessageUtil::Instance(), nullptr);
  GameMessageUtil::NormalMessage("no instance");
  EXPECT_EQ(Messages(), 0u);
}

}  // namespace
}  // namespace bs
