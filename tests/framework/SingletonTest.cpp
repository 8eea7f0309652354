/*
 * Tests the three kinds of singleton and the registry that tears them down newest first. Singleton
 * looks in the scene before creating an object, SingletonMono creates its own persistent object
 * without looking, and SingletonNormal is a plain object that may be requested from several
 * threads. The small classes below note their own end in a shared journal, which lets the tests
 * compare the order of destruction. The last test covers a framework root component that permits
 * one living copy, guarded by a static flag.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ToolkitTestSupport.h"
#include "framework/BrimtelToolUtil.h"
#include "framework/GameContext.h"
#include "framework/Singleton.h"
#include "framework/SingletonMono.h"
#include "framework/SingletonNormal.h"
#include "framework/SingletonRegistry.h"

namespace bs::toolkit_test {

// What the tear-downs did, in order.
std::vector<std::string>& Journal() {
  // Built on first use and kept until the program ends, so singletons can still write to it as
  // they are torn down.
  static std::vector<std::string> journal;
  return journal;
}

class SceneRadio : public Singleton<SceneRadio> {
 protected:
  void OnDestroy() override { Journal().push_back("SceneRadio"); }
};

class Courier : public SingletonMono<Courier> {
 protected:
  void OnDestroy() override { Journal().push_back("Courier"); }
};

class Ledger : public SingletonNormal<Ledger> {
 public:
  Ledger() { ++constructed; }
  // A plain object has no OnDestroy, so the destructor reports the end.
  ~Ledger() { Journal().push_back("Ledger"); }
  // Atomic because a faulty race could run several constructors at once.
  static inline std::atomic<int> constructed = 0;
};

class Notebook : public SingletonNormal<Notebook> {
 public:
  ~Notebook() { Journal().push_back("Notebook"); }
};

// Reaches for a singleton nobody made yet while it is being torn down.
class Janitor : public SingletonMono<Janitor> {
 protected:
  void OnDestroy() override {
    Journal().push_back("Janitor");
    // Registers a new singleton in the middle of the tear-down, so the registry has to look again
    // for the newest rather than walk a fixed list.
    Notebook::Instance();
  }
};

}  // namespace bs::toolkit_test

namespace bs {
namespace {

using toolkit_test::Courier;
using toolkit_test::Janitor;
using toolkit_test::Journal;
using toolkit_test::Ledger;
using toolkit_test::SceneRadio;

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal and the counter are static and would carry over from the previous test.
    Journal().clear();
    Ledger::constructed = 0;
  }
  testing::ToolkitGame game;
};

TEST_F(SingletonTest, SceneSingletonPrefersTheInstanceAlreadyInTheScene) {
  Node* holder = game.world->CreateNode("Holder");
  auto* placed = holder->AddComponent<SceneRadio>();
  // A component placed by hand is not known until Instance() has searched the scene and adopted
  // it.
  EXPECT_FALSE(SceneRadio::exists());
  EXPECT_EQ(SceneRadio::Instance(), placed);
  EXPECT_TRUE(SceneRadio::exists());
  EXPECT_EQ(game.world->root()->childCount(), 2u) << "staging and Holder only: nothing created";

  // RemoveInstance destroys the component it found, not the object it did not make.
  SceneRadio::RemoveInstance();
  EXPECT_FALSE(SceneRadio::exists());
  EXPECT_EQ(holder->GetComponent<SceneRadio>(), nullptr);
  EXPECT_EQ(game.world->Find("Holder"), holder);
  EXPECT_EQ(Journal(), std::vector<std::string>{"SceneRadio"});
}

TEST_F(SingletonTest, SceneSingletonCreatesAnObjectNamedAfterTheFullTypeName) {
  SceneRadio* made = SceneRadio::Instance();
  ASSERT_NE(made, nullptr);
  // The scene kind uses the full type name, whereas the persistent kind tested below uses the
  // short one.
  EXPECT_EQ(made->node()->name(), "bs::toolkit_test::SceneRadio");
  EXPECT_EQ(made->node()->parent(), game.world->root());
  EXPECT_EQ(SceneRadio::Instance(), made);

  SceneRadio::RemoveInstance();
  // The object was made by Instance(), so it goes too, unlike the Holder in the test above.
  EXPECT_EQ(game.world->Find("bs::toolkit_test::SceneRadio"), nullptr);
}

TEST_F(SingletonTest, AnInstanceDestroyedWithItsSceneIsNotHandedOutAgain) {
  SceneRadio* first = SceneRadio::Instance();
  first->node()->Destroy();
  game.Frame();
  EXPECT_FALSE(SceneRadio::exists());
  SceneRadio* second = SceneRadio::Instance();
  ASSERT_NE(second, nullptr);
  // Life is checked rather than comparing addresses, since the new object may land where the old
  // one was.
  EXPECT_TRUE(second->Life().Alive());
}

TEST_F(SingletonTest, WithoutAWorldThereIsNoSceneInstance) {
  // An empty scope hides the fixture's world until the test ends.
  GameContext::Scope noWorld({});
  EXPECT_EQ(SceneRadio::Instance(), nullptr);
  EXPECT_EQ(Courier::Instance(), nullptr);
}

TEST_F(SingletonTest, MonoSingletonMakesAPersistentObjectNamedAfterTheShortTypeName) {
  // A Courier already in the scene is not looked for.
  game.world->CreateNode("Placed")->AddComponent<Courier>();
  Courier* made = Courier::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->node()->name(), "Courier");
  EXPECT_TRUE(GameContext::IsPersistent(made->node()));
  EXPECT_EQ(Courier::Instance(), made);

  // The returned count covers the placed object alone; the persistent one is spared.
  EXPECT_EQ(GameContext::UnloadScene(), 1) << "only the placed object goes with the scene";
  game.Frame();
  EXPECT_EQ(game.world->Find("Placed"), nullptr);
  EXPECT_EQ(Courier::Instance(), made);
}

TEST_F(SingletonTest, NormalSingletonIsBuiltOnceWhenThreadsRaceForIt) {
  std::atomic<bool> go = false;
  // Each thread writes its own slot, so the results need no lock.
  std::vector<Ledger*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      seen[i] = Ledger::Instance();
    });
  // The threads spin on this flag until all have been started, which makes their first calls
  // overlap as closely as possible.
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(Ledger::constructed, 1);
  for (Ledger* l : seen) EXPECT_EQ(l, seen.front());

  // After Des the next Instance() builds a new object, hence the count of 2.
  Ledger::Des();
  EXPECT_EQ(Journal(), std::vector<std::string>{"Ledger"});
  EXPECT_NE(Ledger::Instance(), nullptr);
  EXPECT_EQ(Ledger::constructed, 2);
}

TEST_F(SingletonTest, RegistryTearsTheGameDownNewestFirst) {
  Ledger::Instance();
  SceneRadio::Instance();
  Courier::Instance();
  Janitor::Instance();
  // Listed in order of first use. The names mix full and short forms because each kind registers
  // in its own way.
  EXPECT_EQ(SingletonRegistry::Names(),
            (std::vector<std::string>{"bs::toolkit_test::Ledger", "bs::toolkit_test::SceneRadio",
                                      "Courier", "Janitor"}));

  SingletonRegistry::TearDownAll();
  // The Janitor brought a Notebook to life while going; being the newest, it went next.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"Janitor", "Notebook", "Courier", "SceneRadio", "Ledger"}));
  EXPECT_TRUE(SingletonRegistry::Names().empty());
  EXPECT_FALSE(SceneRadio::exists());
  EXPECT_EQ(game.world->Find("Courier"), nullptr);

  // A fresh game starts from nothing.
  Courier* again = Courier::Instance();
  ASSERT_NE(again, nullptr);
  // The names from before the tear-down are gone, so only what was made since is listed.
  EXPECT_EQ(SingletonRegistry::Names(), std::vector<std::string>{"Courier"});
}

TEST_F(SingletonTest, RemovedInstancesLeaveTheRegistry) {
  SceneRadio::Instance();
  Ledger::Instance();
  SceneRadio::RemoveInstance();
  Ledger::Des();
  EXPECT_TRUE(SingletonRegistry::Names().empty());
  // Drops the entries written by the explicit removals, so anything found below must come from the
  // tear-down.
  Journal().clear();
  SingletonRegistry::TearDownAll();
  EXPECT_TRUE(Journal().empty()) << "nothing is torn down twice";
}

TEST_F(SingletonTest, TypeNames) {
  EXPECT_EQ(SingletonRegistry::FullTypeName(typeid(Courier)), "bs::toolkit_test::Courier");
  EXPECT_EQ(SingletonRegistry::ShortTypeName(typeid(Courier)), "Courier");
  // Shortening cuts the namespace of the outer type only; template arguments keep theirs.
  EXPECT_EQ(SingletonRegistry::ShortTypeName(typeid(std::vector<Courier>)),
            "vector<bs::toolkit_test::Courier, std::allocator<bs::toolkit_test::Courier> >");
}

TEST_F(SingletonTest, OnlyTheFirstFrameworkRootSurvives) {
  Node* first = game.world->CreateNode("Root1");
  first->AddComponent<BrimtelToolUtil>();
  EXPECT_TRUE(BrimtelToolUtil::IsBrimtelToolUtil);
  EXPECT_TRUE(GameContext::IsPersistent(first));

  Node* second = game.world->CreateNode("Root2");
  second->AddComponent<BrimtelToolUtil>();
  // Adding the component is enough to mark the whole node; the frame then removes it.
  EXPECT_TRUE(second->IsDestroying()) << "gone in the step it was created in";
  game.Frame();
  EXPECT_EQ(game.world->Find("Root2"), nullptr);
  EXPECT_EQ(game.world->Find("Root1"), first);

  // Tearing the game down clears the guard: the next game's root is the new first.
  SingletonRegistry::TearDownAll();
  // If the static flag stayed set, the next game's root would destroy itself as a second copy.
  EXPECT_FALSE(BrimtelToolUtil::IsBrimtelToolUtil);
  EXPECT_EQ(game.world->Find("Root1"), nullptr);
  Node* third = game.world->CreateNode("Root3");
  third->AddComponent<BrimtelToolUtil>();
  game.Frame();
  EXPECT_EQ(game.world->Find("Root3"), third);
}

}  // namespace
}  // namespace bs
