// The reward road as a newcomer meets it: the game with the services a headless run installs (the
// reward service open, as it is by default), driven by the automation commands a script uses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppServices.h"
#include "app/GameHost.h"
#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"
#include "cashout/screens/ReceiveView.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/HeatingModeControl.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/reward/LocalCashRewardService.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

namespace fs = std::filesystem;

// The installed service with every collect that went through it written down.
class RecordingRewards : public CashRewardService {
 public:
  struct Collected {
    std::string currency;
    double value = 0;
  };
  explicit RecordingRewards(std::unique_ptr<CashRewardService> inner) : inner_(std::move(inner)) {}

  std::string SystemName() const override { return inner_->SystemName(); }
  void Open(const RewardInitConfig& init, OpenSuccess success, OpenFail fail) override {
    inner_->Open(init, std::move(success), std::move(fail));
  }
  RewardServiceStatus GetStatus() const override { return inner_->GetStatus(); }
  std::vector<std::string> GetCurrencyList() const override { return inner_->GetCurrencyList(); }
  double GetBalance(std::string_view currency) const override {
    return inner_->GetBalance(currency);
  }
  std::vector<RewardItem> GetItemList(std::string_view currency) const override {
    return inner_->GetItemList(currency);
  }
  RewardItem GetItemByIndex(std::string_view currency, int index) const override {
    return inner_->GetItemByIndex(currency, index);
  }
  CollectDecision GetCollectDecision(std::string_view currency,
                                     std::string_view eventName) override {
    return inner_->GetCollectDecision(currency, eventName);
  }
  bool Collect(const CollectDecision& decision) override {
    const bool done = inner_->Collect(decision);
    if (done) collected.push_back({decision.currency, decision.value});
    return done;
  }
  bool AddCash(CoinRuleType ruleType, std::string_view currency, double value) override {
    return inner_->AddCash(ruleType, currency, value);
  }
  bool SubtractCash(std::string_view currency, double value) override {
    return inner_->SubtractCash(currency, value);
  }
  void ReviewItem(const std::string& email, const std::string& account, const RewardItem& item,
                  ReviewSuccess success, ReviewFail fail) override {
    inner_->ReviewItem(email, account, item, std::move(success), std::move(fail));
  }
  void ReviewAll(const std::string& email, const std::string& account, std::string_view currency,
                 ReviewSuccess success, ReviewFail fail) override {
    inner_->ReviewAll(email, account, currency, std::move(success), std::move(fail));
  }
  void IncrementAdCount() override { inner_->IncrementAdCount(); }
  std::int64_t GetStoredInt(std::string_view tag) const override {
    return inner_->GetStoredInt(tag);
  }
  void Pump() override { inner_->Pump(); }

  std::vector<Collected> collected;

 private:
  std::unique_ptr<CashRewardService> inner_;
};

long long Cents(double amount) { return std::llround(amount * 100); }

std::string Dollars(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "$%.2f", amount);
  return text;
}

// A popup the player took, as it offered itself.
struct Taken {
  std::string currency;
  std::string eventName;
  double value = 0;
  int count = 1;
};

class RewardRoadScenarioTest : public HeadlessRunTest {
 protected:
  RewardRoadScenarioTest() : HeadlessRunTest("billstack-road-") {}

  void Start() {
    Boot(7);
    auto recording = std::make_unique<RecordingRewards>(SetCashRewardService(nullptr));
    rewards = recording.get();
    SetCashRewardService(std::move(recording));
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool) << "the reward layer did not open";
  }

  bool Active(const std::string& path) {
    const Node* n = host->world().Find(path);
    return n && n->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    const Node* n = host->world().Find(path);
    const Text* text = n ? n->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }
  ReceiveView* OpenPopup() {
    Node* n = host->world().Find("//ReceiveView");
    return n && n->activeInHierarchy() ? n->GetComponent<ReceiveView>() : nullptr;
  }

  // Takes the popup that shows, if one does: the plain button, else the doubling ad (while
  // `mayDouble`), else the ad button; the video pays and the coins land.
  ::testing::AssertionResult TakePopup(bool mayDouble) {
    // The twentieth swipe's rating view, closed without a rating.
    if (Active("//EvaluationView"))
      if (auto closed = Run("tap //EvaluationConfirm\nwait 0.5"); !closed) return closed;
    ReceiveView* popup = OpenPopup();
    if (!popup) return ::testing::AssertionSuccess();
    Taken taken{popup->currencyName, popup->eventName, popup->canShowResult.value, 1};
    std::string take;
    if (Active("//ReceiveView/Bg/getButton")) {
      take = "tap //ReceiveView/Bg/getButton\nwait 2";
    } else if (mayDouble && Active("//ReceiveView/Bg/getDoubleButton")) {
      take = "ads reward\ntap //ReceiveView/Bg/getDoubleButton\nwait 8";
      taken.count = 2;
    } else if (Active("//ReceiveView/Bg/getAdButton")) {
      take = "ads reward\ntap //ReceiveView/Bg/getAdButton\nwait 8";
    } else {
      return ::testing::AssertionFailure() << "a popup of " << taken.eventName << " with no button";
    }
    if (::testing::AssertionResult done = Run(take); !done) return done;
    if (OpenPopup() == popup && popup->eventName == taken.eventName)
      return ::testing::AssertionFailure() << "the popup of " << taken.eventName << " stayed";
    taken_.push_back(taken);
    if (take.starts_with("ads")) adPaid_ = true;
    // The first PayPal reward points at the wallet; opening it closes the hint.
    if (Active("//CashOutNewbieView")) {
      if (auto tapped = Run("tap //PayPalWallet\nwait 0.5\ntap //TimeLeftCloseButton\nwait 0.5");
          !tapped)
        return tapped;
    }
    return ::testing::AssertionSuccess();
  }

  RecordingRewards* rewards = nullptr;
  std::vector<Taken> taken_;
  bool adPaid_ = false;
};

// Ten minutes of a newcomer's play: streaks of swipes (the novice rewards at their ends, the coin
// icon's popups, a frenzy's bursts), the first business bought to its unlock, one double boost.
// Every wallet holds exactly what was collected into it, in the running service, in the store a
// later start reads, and on its button.
TEST_F(RewardRoadScenarioTest, TenMinutesOfPlayLeaveTheWalletsHoldingExactlyWhatWasCollected) {
  Start();
  int streaks = 0;
  bool boosted = false;
  int bought = 0;
  while (framesRun < 600 * 60) {
    ASSERT_TRUE(TakePopup(true));
    std::string streak;
    for (int i = 0; i < 12; ++i) streak += "key space\n";
    ASSERT_TRUE(Run(streak + "wait 1.2"));
    ASSERT_TRUE(TakePopup(true));
    ++streaks;
    if (streaks % 8 == 0 && bought < 3) {
      // The first business: a FinPP popup at every second purchase, FinAM at the unlock. A
      // frenzy's heating look stows the bottom row behind the banner until soon after it ends.
      const HeatingModeControl& heating = *GameManager::instance->HeatingModeControl();
      for (int i = 0; i < 40 && heating.isShow; ++i) ASSERT_TRUE(Run("wait 0.25"));
      ASSERT_TRUE(Run("wait 0.3"));
      ASSERT_TRUE(TakePopup(true));
      ASSERT_TRUE(Run("tap //BusinessEntrance\nwait 1"));
      const std::string level = TextOf("//Money under the pillow/BG/Level/Text");
      ASSERT_TRUE(Run("tap //Money under the pillow/BG/PriceButton\nwait 0.5"));
      if (TextOf("//Money under the pillow/BG/Level/Text") != level) ++bought;
      ASSERT_TRUE(TakePopup(true));
      ASSERT_TRUE(TakePopup(true));
      ASSERT_TRUE(Run("key escape\nwait 1"));
    }
    if (streaks == 30 && !boosted) {
      ASSERT_TRUE(Run("ads reward\ntap //FlashTwiceEntrance\ntap //FlashTwiceGet\nwait 6"));
      ASSERT_NE(OpenPopup(), nullptr) << "no popup before the boost";
      EXPECT_EQ(OpenPopup()->eventName, "BuffAM");
      ASSERT_TRUE(TakePopup(true));
      boosted = true;
    }
  }
  ASSERT_TRUE(Run("wait 4"));  // bursts still in the air land

  std::map<std::string, long long> collected;
  for (const auto& c : rewards->collected) collected[c.currency] += Cents(c.value);
  std::map<std::string, int> events;
  for (const Taken& t : taken_) ++events[t.eventName];
  EXPECT_EQ(bought, 3);
  EXPECT_TRUE(boosted);
  EXPECT_TRUE(adPaid_) << "no popup was paid by an ad in ten minutes";
  for (const char* e : {"FreePP", "FreeAM", "FinPP", "FinAM", "BuffAM"})
    EXPECT_GE(events[e], 1) << e;
  EXPECT_GE(events["SwipePP"] + events["SwipeAM"], 1);

  // Every popup taken was collected as it offered itself, twice for the doubling ad.
  std::vector<RecordingRewards::Collected> rest = rewards->collected;
  for (const Taken& t : taken_) {
    for (int i = 0; i < t.count; ++i) {
      auto it = std::find_if(rest.begin(), rest.end(), [&](const auto& c) {
        return c.currency == t.currency && Cents(c.value) == Cents(t.value);
      });
      ASSERT_NE(it, rest.end()) << t.eventName << " of " << t.value << " was not collected";
      rest.erase(it);
    }
  }
  EXPECT_FALSE(rest.empty()) << "the frenzy's bursts collected nothing";

  LocalCashRewardService::Options reopened;
  reopened.database = SqlitePreferenceStore::PathIn(dir);
  reopened.setting = RewardServiceSetting::Open;
  LocalCashRewardService stored(std::move(reopened));
  bool opened = false;
  stored.Open(
      RewardInitConfig{}, [&](const RewardConfig&) { opened = true; }, [](const std::string&) {});
  stored.Pump();
  ASSERT_TRUE(opened);
  for (const char* wallet : {"PayPal", "Amazon"}) {
    SCOPED_TRACE(wallet);
    EXPECT_GT(collected[wallet], 0);
    EXPECT_EQ(Cents(rewards->GetBalance(wallet)), collected[wallet]);
    EXPECT_EQ(Cents(stored.GetBalance(wallet)), collected[wallet]);
    EXPECT_EQ(TextOf(std::string("//") + wallet + "Wallet/Amount"),
              Dollars(collected[wallet] / 100.0));
  }
}

// After the novice rewards, the ninth swipe shows the coin icon and the tenth opens the popup of
// the currency the icon shows.
TEST_F(RewardRoadScenarioTest, TheCoinIconOfTheNinthSwipeOpensItsPopupOnTheNext) {
  Prefs().Set("LocalFreePP", std::string("Get"));
  Prefs().Set("LocalFreeAM", std::string("Get"));
  Start();
  for (int swipe = 1; swipe <= 8; ++swipe) {
    ASSERT_TRUE(Run("key space\nwait 0.1"));
    ASSERT_FALSE(Active("//CashoutIcon")) << "swipe " << swipe;
  }
  ASSERT_TRUE(Run("key space\nwait 0.1"));
  ASSERT_TRUE(Active("//CashoutIcon"));
  EXPECT_EQ(OpenPopup(), nullptr) << "the ninth swipe opened the popup itself";
  const Node* icon = host->world().Find("//CashoutIcon");
  const std::string sprite = icon->GetComponent<Image>()->sprite->name;
  ASSERT_TRUE(Run("key space\nwait 0.5"));
  ReceiveView* popup = OpenPopup();
  ASSERT_NE(popup, nullptr) << "icon " << sprite;
  const bool paypal = sprite.find("P1/Coin") != std::string::npos;
  EXPECT_EQ(popup->currencyName, paypal ? "PayPal" : "Amazon") << sprite;
  EXPECT_EQ(popup->eventName, paypal ? "SwipePP" : "SwipeAM");
}

// The first novice reward: the take button flies the coins and the PayPal wallet counts up to
// the reward, once.
TEST_F(RewardRoadScenarioTest, TheGetButtonCreditsTheWalletAndItsButtonCountsUp) {
  Start();
  ASSERT_EQ(TextOf("//PayPalWallet/Amount"), "$0");
  ASSERT_TRUE(Run("key space\nkey space\nkey space\nwait 1.5"));
  ReceiveView* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->eventName, "FreePP");
  ASSERT_TRUE(Active("//ReceiveView/Bg/getButton"));
  const double value = popup->canShowResult.value;
  ASSERT_GT(value, 0);
  ASSERT_TRUE(Run("tap //ReceiveView/Bg/getButton\nwait 0.2"));
  EXPECT_EQ(rewards->GetBalance("PayPal"), 0) << "credited before the coins landed";
  ASSERT_TRUE(Run("wait 2"));
  EXPECT_EQ(Cents(rewards->GetBalance("PayPal")), Cents(value));
  EXPECT_EQ(TextOf("//PayPalWallet/Amount"), Dollars(value));
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_TRUE(Active("//CashOutNewbieView"));
}

}  // namespace
}  // namespace bs::scenario
