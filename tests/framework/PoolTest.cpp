/*
 * Tests the object pools and their manager using a small template written to a scratch assets
 * folder. A get takes the object that has been idle longest or clones the template, then places
 * and shows it; a return hides it and queues it again, either by an explicit call or when its
 * lifetime runs out. The tests pin the queue's order and limit of 30, how a lifetime carries over
 * between showings, and what each of the two Destroy calls forgets. Destroyed nodes leave the tree
 * only when a frame runs, so some checks step the game first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "ToolkitTestSupport.h"
#include "framework/GameContext.h"
#include "framework/GameObjectPoolInfo.h"
#include "framework/GameObjectPoolMgr.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Resources.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// A pool over a one-node template written to a scratch assets folder.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    assets = fs::temp_directory_path() / ("bs_pool_assets_" + std::to_string(::getpid()));
    fs::create_directories(assets / "prefabs");
    // The pool is asked for "Prefabs/Coin", which has to resolve to this lower-case folder and
    // .json file.
    std::ofstream(assets / "prefabs" / "Coin.json") << R"({"name": "Coin", "size": [40, 40]})";
    previousRoot = Resources::Root();
    Resources::SetRoot(assets);
    pool = GameObjectPoolMgr::Instance()->CreatGameObjectPool("Coins");
    // Stops here on failure, as the next line uses the pointer.
    ASSERT_NE(pool, nullptr);
    pool->pre("Prefabs/Coin");
  }
  void TearDown() override {
    // The root is a global setting, so it is put back before the folder it points to is deleted.
    Resources::SetRoot(previousRoot);
    fs::remove_all(assets);
  }
  GameObjectPoolMgr& mgr() { return *GameObjectPoolMgr::Instance(); }

  testing::ToolkitGame game;
  fs::path assets;
  fs::path previousRoot;
  BaseGameObjectPool* pool = nullptr;
};

TEST_F(PoolTest, PoolsLiveUnderOnePersistentRootAndAreMadeOncePerName) {
  Node* root = game.world->Find("GameObjectPoolMgr");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(mgr().root(), root);
  EXPECT_TRUE(GameContext::IsPersistent(root));
  // A second request for the name returns the existing pool, and the root still has one child.
  EXPECT_EQ(mgr().CreatGameObjectPool("Coins"), pool);
  EXPECT_EQ(root->Find("Coins"), root->child(0));
  EXPECT_EQ(root->childCount(), 1u);
}

TEST_F(PoolTest, GetClonesShowsAndPlacesThenReusesTheOldestIdleObject) {
  std::vector<std::size_t> announced;
  testing::Owner listener;
  MessageCenter::AddMsgListener("ReductionPool",
                                {listener.Life(), "record", [&](const MessageEntity* e) {
                                   // An ASSERT in a lambda leaves only the lambda, not the test.
                                   ASSERT_NE(e, nullptr);
                                   ASSERT_NE(e->Arg<std::size_t>(0), nullptr);
                                   announced.push_back(*e->Arg<std::size_t>(0));
                                 }});

  Node* a = mgr().GetGameObject("Coins", {10, 20, 0}, 0);
  Node* b = mgr().GetGameObject("Coins", {30, 40, 0}, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->parent(), game.world->Find("GameObjectPoolMgr/Coins"));
  EXPECT_EQ(a->WorldPosition(), (Vec3{10, 20, 0}));
  ASSERT_NE(a->GetComponent<GameObjectPoolInfo>(), nullptr);
  EXPECT_EQ(a->GetComponent<GameObjectPoolInfo>()->poolName, "Coins");
  // Each get announces itself once, with the hash of the node's address as the payload.
  EXPECT_EQ(announced,
            (std::vector<std::size_t>{std::hash<const Node*>{}(a), std::hash<const Node*>{}(b)}));

  // Returned as b, then a, so a queue hands out b first; a stack would give a.
  mgr().RemoveGameObject("Coins", b);
  mgr().RemoveGameObject("Coins", a);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pool->IdleCount(), 2u);
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, 0), b) << "first in, first out";
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, 0), a);
  MessageCenter::RemoveMsgListener("ReductionPool",
                                   {listener.Life(), "record", [](const MessageEntity*) {}});
}

TEST_F(PoolTest, RequestsThatChangeNothing) {
  Node* idle = mgr().GetGameObject("Coins", {}, 0);
  mgr().RemoveGameObject("Coins", idle);
  // With one idle object in place, a request that wrongly touched the pool would change this count
  // or the idle count.
  const size_t children = game.world->Find("GameObjectPoolMgr/Coins")->childCount();

  // A negative lifetime is refused, even though an idle object is ready.
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, -1), nullptr);
  EXPECT_EQ(mgr().GetGameObject("Nope", {}, 0), nullptr);
  Node* stray = game.world->CreateNode("Stray");
  mgr().RemoveGameObject("Nope", stray);
  // An unknown pool name must not hide a node that belongs to no pool.
  EXPECT_TRUE(stray->activeSelf());
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_FALSE(idle->activeSelf());
  EXPECT_EQ(game.world->Find("GameObjectPoolMgr/Coins")->childCount(), children);
}

TEST_F(PoolTest, AFullQueueDestroysItsOldestIdleObjectToMakeRoom) {
  std::vector<Node*> out;
  // Nothing is returned during the loop, so 31 separate clones are made, one more than the queue
  // holds.
  for (int i = 0; i < 31; ++i) out.push_back(mgr().GetGameObject("Coins", {}, 0));
  for (Node* n : out) mgr().RemoveGameObject("Coins", n);
  EXPECT_EQ(pool->IdleCount(), 30u);
  // The 31st return pushes out the first. It is only marked here; the child count drops from 31 to
  // 30 once a frame has run.
  EXPECT_TRUE(out[0]->IsDestroying());
  EXPECT_FALSE(out[1]->IsDestroying());
  game.Frame();
  EXPECT_EQ(game.world->Find("GameObjectPoolMgr/Coins")->childCount(), 30u);
}

TEST_F(PoolTest, ReturningAnIdleObjectTwiceDoesNotHandItOutTwice) {
  Node* a = mgr().GetGameObject("Coins", {}, 0);
  mgr().RemoveGameObject("Coins", a);
  mgr().RemoveGameObject("Coins", a);
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, 0), a);
  // The queue is empty after the first get, so this one has to clone.
  EXPECT_NE(mgr().GetGameObject("Coins", {}, 0), a);
}

TEST_F(PoolTest, ALifetimeSendsTheObjectBackAfterEachShowing) {
  Node* a = mgr().GetGameObject("Coins", {}, 0.5f);
  // The checks fall at 0.45 s and 0.55 s, either side of the 0.5 s lifetime.
  game.Run(0.45);
  EXPECT_TRUE(a->activeSelf());
  game.Run(0.1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool->IdleCount(), 1u);

  // Shown again without a lifetime: it keeps the one it had, and the same wait.
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, 0), a);
  // A lifetime of 0 means none was given and does not overwrite the stored 0.5.
  EXPECT_EQ(a->GetComponent<GameObjectPoolInfo>()->lifetime, 0.5f);
  game.Run(0.55);
  EXPECT_FALSE(a->activeSelf());

  // A later lifetime does not change the wait fixed at the first showing.
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, 2.0f), a);
  game.Run(0.55);
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, AnObjectTakenBackEarlyIsNotSentBackByItsOldTimer) {
  Node* a = mgr().GetGameObject("Coins", {}, 1.0f);
  game.Run(0.5);
  mgr().RemoveGameObject("Coins", a);
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, 0), a);
  // The second showing starts at 0.5 s, so it ends at 1.5 s. The clock now reads 1.2 s, past the
  // old timer's 1.0 s, and the last run takes it to 1.55 s.
  game.Run(0.7);  // the first showing's second has passed
  EXPECT_TRUE(a->activeSelf());
  game.Run(0.35);
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, DestroyingForgetsIdleObjectsOrEverything) {
  Node* a = mgr().GetGameObject("Coins", {}, 0);
  mgr().RemoveGameObject("Coins", a);
  pool->Destroy();
  EXPECT_EQ(pool->IdleCount(), 0u);
  EXPECT_FALSE(a->IsDestroying()) << "a pool forgets its idle objects, it does not destroy them";
  // The emptied pool keeps working and clones a new object.
  EXPECT_NE(mgr().GetGameObject("Coins", {}, 0), a);

  // Destroying the manager's contents drops the pools themselves, so the name "Coins" is unknown
  // afterwards, while the root node stays.
  mgr().Destroy();
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, 0), nullptr);
  game.Frame();
  EXPECT_EQ(game.world->Find("GameObjectPoolMgr")->childCount(), 0u);
}

TEST_F(PoolTest, ABrokenTemplateGivesNothing) {
  testing::FrameworkLog log;
  // Replaces the template path given in SetUp. The log is already listening, so an error from
  // either this call or the get is counted.
  pool->pre("Prefabs/Missing");
  EXPECT_EQ(mgr().GetGameObject("Coins", {}, 0), nullptr);
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace bs
