/*
 * Drives the swipe counter and the frenzy it triggers through the real scene. With the reward
 * layer open, manual swipes raise a stored count; the sixtieth starts six seconds in which swipes
 * pay instead of counting, and then everything resets. The other tests cover a closed layer,
 * counts restored from the preferences and automatic swipes, reading the state from the control,
 * its bar and the store alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "framework/MessageCenter.h"
#include "game/FixControl.h"
#include "game/HeatingModeControl.h"
#include "platform/engine/Image.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

using gametest::GameScene;
using gametest::GameSceneTest;

using FixControlTest = GameSceneTest;

FixControl& Fix(const GameScene& scene) { return *scene.game().FixControl(); }
float Fill(const GameScene& scene) {
  return scene.Find("FixBar/Track/Fill")->GetComponent<Image>()->fillAmount();
}
// Looks at the whole parent chain, so a bar under an inactive parent counts as hidden as well.
bool BarShown(const GameScene& scene) { return scene.Find("FixBar")->activeInHierarchy(); }

TEST_F(FixControlTest, SixtyCountedSwipesStartASixSecondFrenzyThatPaysFromTheNextSwipe) {
  auto scene = Load();
  OpenRewardLayer();
  scene->Run(0.1);
  for (int i = 1; i <= 59; ++i) scene->Swipe();
  EXPECT_EQ(Fix(*scene).CurrentSchedule(), 59);
  EXPECT_EQ(Prefs().GetInt("LocalCurrentSchedule"), 59);
  EXPECT_NEAR(Fill(*scene), 59.0f / 60.0f, 1e-4f);
  EXPECT_FALSE(Fix(*scene).isShowCraze);

  scene->Swipe();  // the 60th starts the frenzy and pays no frenzy reward itself
  EXPECT_TRUE(Fix(*scene).isShowCraze);
  EXPECT_TRUE(scene->touch().isCraze);
  EXPECT_TRUE(scene->game().HeatingModeControl()->isShow);
  EXPECT_TRUE(cashOut.Events("OpenSmallRewards").empty());

  scene->Swipe();  // frenzy swipes pay, and do not count
  EXPECT_EQ(cashOut.Events("OpenSmallRewards"), (std::vector<std::string>{"FixPP"}));
  EXPECT_EQ(Fix(*scene).CurrentSchedule(), 60);

  // The 60th and 61st swipes took two frames each, a press and a release, so four frames of the
  // frenzy have already passed. Taking them off lands the check at three of the six seconds, where
  // the fill is half.
  scene->Run(3.0 - 4 * GameScene::kFrame);  // the bar drains linearly over the six seconds
  EXPECT_NEAR(Fill(*scene), 0.5f, 0.01f);

  // Together with the three seconds above this makes 6.05, just past the end of the frenzy.
  scene->Run(3.05);
  EXPECT_FALSE(Fix(*scene).isShowCraze);
  EXPECT_FALSE(scene->touch().isCraze);
  EXPECT_EQ(scene->touch().fixType, FixType::None);
  EXPECT_EQ(Fix(*scene).CurrentSchedule(), 0);
  EXPECT_EQ(Prefs().GetInt("LocalCurrentSchedule"), 0);
  EXPECT_FLOAT_EQ(Fill(*scene), 0.0f);
  // The remaining time is back at its full value, ready for the next frenzy.
  EXPECT_FLOAT_EQ(Fix(*scene).CrazeTime, 6.0f);
  EXPECT_FALSE(scene->Find("TouchControl/Frame/Image/CashoutIcon")->activeSelf());

  scene->Swipe();  // counting starts again from 0
  EXPECT_EQ(Fix(*scene).CurrentSchedule(), 1);
}

TEST_F(FixControlTest, WithTheRewardLayerClosedTheBarIsHiddenAndSwipesDoNotCount) {
  auto scene = Load();
  EXPECT_FALSE(BarShown(*scene));
  // More than the sixty a frenzy needs, so a swipe that wrongly counted would show in both checks
  // below.
  for (int i = 0; i < 70; ++i) scene->Swipe();
  EXPECT_EQ(Fix(*scene).CurrentSchedule(), 0);
  EXPECT_FALSE(Fix(*scene).isShowCraze);
  EXPECT_EQ(Prefs().GetInt("LocalCurrentSchedule"), 0);

  // The bar follows the layer's announcement, whatever its payload.
  DataManager::Instance().CashOutBool = true;
  // The flag is set before the message goes out, because the bar takes its state from the flag
  // when the message arrives.
  MessageCenter::DispatchMessage("DataMessage_IsCahsOutBool");
  EXPECT_TRUE(BarShown(*scene));
  DataManager::Instance().CashOutBool = false;
  MessageCenter::DispatchMessage("DataMessage_IsCahsOutBool");
  EXPECT_FALSE(BarShown(*scene));
}

TEST_F(FixControlTest, ARestoredCountResumesAndAFullOneStartsTheFrenzyAtTheNextSwipe) {
  struct Case {
    int stored;
    bool frenzyAtNextSwipe;
  };
  // 59 reaches sixty with the next swipe; 60 and 75 are already there, and still wait for a swipe.
  // For 75 the fill is capped at 1 while the stored count goes on to 76.
  for (const Case c : {Case{30, false}, Case{59, true}, Case{60, true}, Case{75, true}}) {
    SCOPED_TRACE(c.stored);
    // Declared before the scene, so it is destroyed after it: the scene never outlives the store
    // it was loaded from.
    gametest::MemoryPrefs fresh;
    Prefs().SetInt("LocalCurrentSchedule", c.stored);
    DataManager::Instance().CashOutBool = true;
    auto scene = Load();
    EXPECT_TRUE(BarShown(*scene));
    EXPECT_NEAR(Fill(*scene), std::min(1.0f, static_cast<float>(c.stored) / 60.0f), 1e-4f);
    EXPECT_FALSE(Fix(*scene).isShowCraze);  // a launch never starts in a frenzy
    scene->Swipe();
    EXPECT_EQ(Fix(*scene).isShowCraze, c.frenzyAtNextSwipe);
    EXPECT_EQ(Prefs().GetInt("LocalCurrentSchedule"), c.stored + 1);
  }
}

TEST_F(FixControlTest, AutomaticSwipesNeverCount) {
  auto scene = Load();
  OpenRewardLayer();
  scene->Swipe();
  scene->touch().OpenAutoAddCard();
  scene->Run(10.5);
  // One manual swipe plus 185 automatic ones. That is well over sixty, so had they counted, the
  // schedule could not still be 1.
  EXPECT_EQ(scene->touch().currentClicknNum, 186);
  EXPECT_EQ(Fix(*scene).CurrentSchedule(), 1);
  scene->Swipe();
  EXPECT_EQ(Fix(*scene).CurrentSchedule(), 2);
}

}  // namespace
}  // namespace bs
