/*
 * Registers position tweens with a shared static manager and checks what pausing, resuming,
 * removing, sweeping and clearing do to them. Simulated time moves the nodes, so a node's x shows
 * whether its tween ran.
 */
#include <gtest/gtest.h>

#include "ToolkitTestSupport.h"
#include "framework/GameTweenManager.h"
#include "platform/engine/NodeTweens.h"

namespace bs {
namespace {

class GameTweenManagerTest : public ::testing::Test {
 protected:
  testing::ToolkitGame game;
  Node* a = game.world->CreateNode("A");
  Node* b = game.world->CreateNode("B");
};

TEST_F(GameTweenManagerTest, PausesAndResumesOnlyTheRegisteredTweens) {
  auto registered = DoLocalMoveX(a, 100, 1.0);
  registered->SetEase(Ease::Linear);
  auto free = DoLocalMoveX(b, 100, 1.0);
  free->SetEase(Ease::Linear);
  GameTweenManager::AddTween(registered);
  GameTweenManager::AddTween(nullptr);
  EXPECT_EQ(GameTweenManager::Count(), 1u) << "an absent tween is ignored";

  // With linear ease over 100 units in one second, a stops at 25 after 0.25 seconds while the
  // unregistered tween carries b on to 75. Resuming continues from 25, so another 0.25 seconds
  // gives 50.
  game.Run(0.25);
  GameTweenManager::PauseTween();
  game.Run(0.5);
  EXPECT_NEAR(a->localPosition().x, 25, 0.5);
  EXPECT_NEAR(b->localPosition().x, 75, 0.5);

  GameTweenManager::ResumeTween();
  game.Run(0.25);
  EXPECT_NEAR(a->localPosition().x, 50, 0.5);
}

TEST_F(GameTweenManagerTest, RemovedTweensAreNotPaused) {
  auto t = DoLocalMoveX(a, 100, 1.0);
  GameTweenManager::AddTween(t);
  GameTweenManager::RemoveTween(t);
  EXPECT_EQ(GameTweenManager::Count(), 0u);
  GameTweenManager::PauseTween();
  game.Run(1.05);
  EXPECT_FLOAT_EQ(a->localPosition().x, 100);
}

TEST_F(GameTweenManagerTest, TempUpdateDropsTweensThatNoLongerExist) {
  GameTweenManager::AddTween(DoLocalMoveX(a, 100, 0.1));
  auto kept = DoLocalMoveX(b, 100, 5.0);
  GameTweenManager::AddTween(kept);
  game.Run(0.2);  // the first has finished and the engine has let go of it
  // A finished tween stays in the count until TempUpdate sweeps the list.
  EXPECT_EQ(GameTweenManager::Count(), 2u);
  GameTweenManager::TempUpdate();
  EXPECT_EQ(GameTweenManager::Count(), 1u);
}

TEST_F(GameTweenManagerTest, ClearKillsEveryRegisteredTweenAndEmptiesTheList) {
  auto first = DoLocalMoveX(a, 100, 1.0);
  auto second = DoLocalMoveX(b, 100, 1.0);
  GameTweenManager::AddTween(first);
  GameTweenManager::AddTween(second);
  GameTweenManager::ClearTween();
  EXPECT_EQ(GameTweenManager::Count(), 0u);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(second->IsActive());
  game.Run(1.05);
  // Killing a tween leaves the node where it was: x stays 0 and does not jump to the target of
  // 100.
  EXPECT_FLOAT_EQ(a->localPosition().x, 0);
}

TEST_F(GameTweenManagerTest, ATornDownGameLeavesAnEmptyList) {
  GameTweenManager::AddTween(DoLocalMoveX(a, 100, 1.0));
  SingletonRegistry::TearDownAll();
  // The manager can still be asked after the teardown, and the earlier tween is not carried over.
  EXPECT_EQ(GameTweenManager::Count(), 0u);
}

}  // namespace
}  // namespace bs
