// The two boosts bought with a video while the reward layer is open, in the game as a headless run
// starts it: the game scene, the services of a headless run, the shipped reward data. After the
// video the boost offers its "BuffAM" reward; when that popup cannot show, the boost starts anyway.

#include <gtest/gtest.h>

#include <string>

#include "app/GameHost.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/ReceiveView.h"
#include "game/AutoView.h"
#include "game/BoostView.h"
#include "game/DataManager.h"
#include "game/FlashTwiceView.h"
#include "game/GameManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

struct Boost {
  const char* name;  // the prefix of its controls: //<name>Entrance, //<name>Get, ...
  BoostView* (*view)();
};
const Boost kBoosts[] = {
    {"FlashTwice", [] { return static_cast<BoostView*>(GameManager::instance->FlashTwiceView()); }},
    {"Auto", [] { return static_cast<BoostView*>(GameManager::instance->AutoView()); }},
};

class BoostRewardRunTest : public HeadlessRunTest {
 protected:
  BoostRewardRunTest() : HeadlessRunTest("billstack-boost-") {}

  void Start() {
    Boot(3);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool) << "the reward layer did not open";
  }

  // Collects boost rewards through the service until its daily limit refuses the next one.
  void SpendBoostRewards() {
    CashRewardService& service = *GetCashRewardService();
    for (int collected = 0;; ++collected) {
      const CollectDecision offer = service.GetCollectDecision("Amazon", "BuffAM");
      if (!offer.canShow) {
        EXPECT_EQ(offer.reason, "daily limit reached");
        EXPECT_EQ(collected, 30) << "the shipped daily limit";
        return;
      }
      ASSERT_TRUE(service.Collect(offer));
      ASSERT_LT(collected, 1000) << "no daily limit";
    }
  }

  bool Active(const std::string& path) {
    const Node* n = host->world().Find(path);
    return n && n->activeInHierarchy();
  }
  bool ReceiveShowing() {
    return CashOutUIManager::Instance()->ViewIsActive(WindowNames::ReceiveView);
  }
  std::string ReceiveEvent() {
    auto it = CashOutUIManager::Instance()->windows.find(WindowNames::ReceiveView);
    auto* view = it == CashOutUIManager::Instance()->windows.end()
                     ? nullptr
                     : dynamic_cast<ReceiveView*>(it->second.Get());
    return view ? view->eventName : "<no popup>";
  }
  // The popup, its get button and a video paid out to its end.
  ::testing::AssertionResult BuyWithVideo(const Boost& b) {
    const std::string name = b.name;
    return Run("ads reward\ntap //" + name + "Entrance\ntap //" + name + "Get\nwait 6");
  }
  void ExpectRunning(const Boost& b) {
    const std::string name = b.name;
    EXPECT_TRUE(b.view()->IsRunning());
    EXPECT_TRUE(Active("//" + name + "CountDown"));
    EXPECT_FALSE(Active("//" + name + "Popup"));
  }
};

TEST_F(BoostRewardRunTest, WithTheDaysBoostRewardsSpentAVideoStillStartsEachBoost) {
  Start();
  SpendBoostRewards();
  for (const Boost& b : kBoosts) {
    SCOPED_TRACE(b.name);
    ASSERT_FALSE(b.view()->IsRunning());
    ASSERT_TRUE(BuyWithVideo(b));
    EXPECT_FALSE(ReceiveShowing()) << "a refused reward shows no popup";
    ExpectRunning(b);
  }
}

// A reward popup that comes up while the boost's video plays (the end of a swipe streak brings
// the novice reward so) is still on screen when the video pays: the boost's own reward cannot
// show, the boost starts, and the popup on screen keeps its reward.
TEST_F(BoostRewardRunTest, ABoostWhoseRewardPopupShowsAnotherRewardStillStarts) {
  Start();
  for (const Boost& b : kBoosts) {
    SCOPED_TRACE(b.name);
    const std::string name = b.name;
    ASSERT_TRUE(Run("ads reward\ntap //" + name + "Entrance\ntap //" + name + "Get\nwait 1"));
    ASSERT_FALSE(b.view()->IsRunning()) << "the video is still playing";
    CashOutManager::Instance()->OpenReceiveView("Amazon", "OnlineAM", nullptr, nullptr);
    ASSERT_TRUE(ReceiveShowing());
    ASSERT_TRUE(Run("wait 5"));
    ExpectRunning(b);
    EXPECT_TRUE(ReceiveShowing());
    EXPECT_EQ(ReceiveEvent(), "OnlineAM");
    ASSERT_TRUE(Run("tap //getButton\nwait 2"));
    EXPECT_FALSE(ReceiveShowing());
  }
}

}  // namespace
}  // namespace bs
