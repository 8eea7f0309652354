// Reward popups as a player meets them: the game with the services a headless run installs (the
// reward service open on its shipped data), played with the automation commands a script uses.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/DiamondReceiveView.h"
#include "cashout/screens/PrizeReceiveView.h"
#include "cashout/screens/ReceiveView.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/HeatingModeControl.h"
#include "game/PlayerBusinessData.h"
#include "game/PlayerFinantialData.h"
#include "game/ReadingData.h"
#include "game/ScoreControl.h"
#include "game/TouchControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs::scenario {
namespace {

// The script path of a node: its names from below the root.
std::string PathOf(const Node* node) {
  std::string path;
  for (; node && node->parent(); node = node->parent()) path = "/" + node->name() + path;
  return path.empty() ? path : path.substr(1);
}

bool Shows(const Button* button) { return button && button->node()->activeInHierarchy(); }

// A reward popup on the screen: which event it offers and the buttons it has.
struct ShownPopup {
  Node* node = nullptr;
  std::string eventName;
  Button* get = nullptr;
  Button* ad = nullptr;
  Button* twice = nullptr;
  Button* close = nullptr;
  Button* noThanks = nullptr;
};

// The three reward popups of the reward layer, whichever one is up with an offer it may show.
std::optional<ShownPopup> RewardPopup() {
  CashOutUIManager* ui = CashOutUIManager::Instance();
  if (!ui) return std::nullopt;
  auto view = [&](std::string_view name) -> UIBaseView* {
    const auto it = ui->windows.find(name);
    UIBaseView* found = it == ui->windows.end() ? nullptr : it->second.Get();
    return found && found->node()->activeInHierarchy() ? found : nullptr;
  };
  if (auto* v = dynamic_cast<ReceiveView*>(view(WindowNames::ReceiveView));
      v && v->canShowResult.canShow)
    return ShownPopup{v->node(),          v->eventName,   v->getButton,     v->getAdButton,
                      v->getDoubleButton, v->closeButton, v->noThanksButton};
  if (auto* v = dynamic_cast<DiamondReceiveView*>(view(WindowNames::DiamondReceiveView));
      v && v->canShowResult.canShow)
    return ShownPopup{v->node(),          v->eventName, v->getButton,     v->getAdButton,
                      v->getDoubleButton, nullptr,      v->noThanksButton};
  if (auto* v = dynamic_cast<PrizeReceiveView*>(view(WindowNames::PrizeReceiveView));
      v && v->canShowResult.canShow)
    return ShownPopup{v->node(),          v->eventName, v->getButton,     v->getAdButton,
                      v->getDoubleButton, nullptr,      v->noThanksButton};
  return std::nullopt;
}

class PopupPacingScenarioTest : public HeadlessRunTest {
 protected:
  PopupPacingScenarioTest() : HeadlessRunTest("billstack-pacing-") {}

  void Start() {
    Boot(11);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    afterFrame = [this] { Watch(); };
    ASSERT_TRUE(Run("wait 1.5"));
    ASSERT_TRUE(DataManager::Instance().CashOutBool) << "the reward layer did not open";
  }

  // Every frame: a popup that was not up the frame before is one more popup met.
  void Watch() {
    const std::optional<ShownPopup> popup = RewardPopup();
    const Node* now = popup ? popup->node : nullptr;
    if (now && now != showing_) met.push_back(popup->eventName);
    showing_ = now;
  }

  TouchControl& touch() const { return *GameManager::instance->TouchControl(); }

  // One swipe and the pause to the next, three a second; false when nothing was swiped.
  ::testing::AssertionResult Swipe() {
    const int before = touch().currentClicknNum;
    if (auto done = Run("key space\nwait 0.26666"); !done) return done;
    if (touch().currentClicknNum != before + 1) {
      // The press a finger would make says what covers the stack.
      if (auto pressed = Run("press //TouchControl\nrelease"); !pressed) return pressed;
      return ::testing::AssertionFailure() << "the swipe was not counted";
    }
    return ::testing::AssertionSuccess();
  }

  // A player's answer to a popup: what is free is taken. Of the popups that want a video, the
  // patient player watches every other one (the doubling video where there is one) and turns the
  // rest down with "No, thanks" once it shows; the hurried player closes them at once. Then the
  // coins fly. `answered` is false when no popup was up.
  ::testing::AssertionResult Answer(bool& answered) {
    answered = false;
    const std::optional<ShownPopup> popup = RewardPopup();
    if (!popup) return ::testing::AssertionSuccess();
    answered = true;
    std::string line;
    if (Shows(popup->get)) {
      line = "tap " + PathOf(popup->get->node());
    } else if (hurried && Shows(popup->close)) {
      line = "tap " + PathOf(popup->close->node());
    } else if (!hurried && watchNext_ && (Shows(popup->twice) || Shows(popup->ad))) {
      line = "ads reward\ntap " + PathOf((Shows(popup->twice) ? popup->twice : popup->ad)->node()) +
             "\nwait 6";
      watchNext_ = false;
    } else if (popup->noThanks) {
      line = "wait 3.1\ntap " + PathOf(popup->noThanks->node());
      watchNext_ = true;
    } else {
      return ::testing::AssertionFailure()
             << "a popup of " << popup->eventName << " with no way out";
    }
    if (auto done = Run(line + "\nwait 2"); !done) return done;
    if (RewardPopup() && RewardPopup()->node == popup->node &&
        RewardPopup()->eventName == popup->eventName)
      return ::testing::AssertionFailure() << "the popup of " << popup->eventName << " stayed";
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult AnswerAll() {
    // The twentieth swipe's rating view, closed without a rating.
    if (const Node* rating = host->world().Find("//EvaluationView");
        rating && rating->activeInHierarchy())
      if (auto closed = Run("tap //EvaluationConfirm\nwait 0.5"); !closed) return closed;
    for (bool answered = true; answered;)
      if (auto done = Answer(answered); !done) return done;
    return ::testing::AssertionSuccess();
  }

  // The panels a player looks at, in order: their entrance and their close button.
  struct Panel {
    const char* entrance;
    const char* close;
  };
  static constexpr Panel kBusiness{"//BusinessEntrance", "//BusinessClose"};
  static constexpr Panel kFinancial{"//FinantialEntrance", "//FinantialClose"};

  // The cheapest upgrade the balance pays for, as the panels show it: its price button and the
  // panel it is in.
  struct Upgrade {
    std::string button;
    const Panel* panel = nullptr;
  };
  std::optional<Upgrade> CheapestAffordable() const {
    GameManager& game = *GameManager::instance;
    const double balance = std::stod(game.ScoreControl()->ScoreNum());
    const ReadingData& catalogue = *game.ReadingData();
    std::optional<Upgrade> best;
    double bestPrice = 0;
    auto consider = [&](const UpgradeRow& row, const std::string& price, const Panel& panel) {
      const Node* lock = row.lock.Get();
      if (lock && lock->activeSelf()) return;
      const double value = std::stod(price);
      if (value > balance || (best && value >= bestPrice)) return;
      best = Upgrade{PathOf(row.priceButton->node()), &panel};
      bestPrice = value;
    };
    const PlayerBusinessData& business = *game.PlayerBusinessData();
    for (const auto& [index, row] : business.BusinessObjDic()) {
      const auto level = business.BusinessLevelData().find(index);
      const int at = level == business.BusinessLevelData().end() ? 0 : level->second;
      if (at < PlayerBusinessData::kMaxLevel)
        consider(row, catalogue.BusinessDataDic.at(index)._price[at], kBusiness);
    }
    const PlayerFinantialData& financial = *game.PlayerFinantialData();
    for (const auto& [index, row] : financial.FinantialObjDic()) {
      const auto level = financial.FinantialLevelData().find(index);
      const int at = level == financial.FinantialLevelData().end() ? 0 : level->second;
      consider(row, financial.Price(index, at), kFinancial);
    }
    return best;
  }

  ::testing::AssertionResult WaitOutTheHeatingLook() {
    const HeatingModeControl& heating = *GameManager::instance->HeatingModeControl();
    if (!heating.isShow) return ::testing::AssertionSuccess();
    for (int i = 0; i < 40 && heating.isShow; ++i)
      if (auto done = Run("wait 0.25"); !done) return done;
    return Run("wait 0.3");
  }

  // A look at both upgrade panels: in each, the cheapest affordable upgrade is bought as long as
  // it is one of that panel's, answering the popups the purchases bring; then back to the stack.
  ::testing::AssertionResult LookAtUpgrades() {
    for (const Panel* panel : {&kBusiness, &kFinancial}) {
      // A frenzy's heating look stows the bottom row behind the banner; it is back soon after.
      if (auto back = WaitOutTheHeatingLook(); !back) return back;
      // The streak that ended brings its popups while the player looks.
      if (auto done = AnswerAll(); !done) return done;
      if (auto opened = Run(std::string("tap ") + panel->entrance + "\nwait 0.6"); !opened)
        return opened;
      for (std::optional<Upgrade> upgrade = CheapestAffordable();
           upgrade && upgrade->panel == panel; upgrade = CheapestAffordable()) {
        if (auto done = Run("tap " + upgrade->button + "\nwait 0.3"); !done) return done;
        ++purchases;
        if (auto done = AnswerAll(); !done) return done;
      }
      if (auto done = AnswerAll(); !done) return done;
      if (auto closed = Run(std::string("tap ") + panel->close + "\nwait 0.6"); !closed)
        return closed;
    }
    return ::testing::AssertionSuccess();
  }

  // Steady play until that much game time has passed since start-up: three swipes a second,
  // a look at the upgrade panels every ten seconds of swiping, every popup answered as it comes.
  ::testing::AssertionResult PlayUntil(double seconds) {
    int swipes = 0;
    while (framesRun < seconds * 60) {
      if (auto done = AnswerAll(); !done) return done;
      if (++swipes % 30 == 0) {
        if (auto done = LookAtUpgrades(); !done) return done;
        continue;
      }
      if (auto done = Swipe(); !done) return done;
    }
    return ::testing::AssertionSuccess();
  }

  std::map<std::string, int> MetByEvent() const {
    std::map<std::string, int> counts;
    for (const std::string& eventName : met) ++counts[eventName];
    return counts;
  }

  std::vector<std::string> met;  // the event of every reward popup met, in order
  int purchases = 0;
  bool hurried = false;

 private:
  const Node* showing_ = nullptr;
  bool watchNext_ = true;
};

// The welcome rewards turned down come back at the end of the next streak, until they are taken;
// then the coin icon brings its popups.
TEST_F(PopupPacingScenarioTest, AWelcomeRewardTurnedDownComesBackAtTheEndOfTheNextStreak) {
  Start();
  const std::string streak = "key space\nkey space\nkey space\nwait 1.5";
  struct Step {
    const char* eventName;
    bool take;
    const char* key;  // what taking it stores
    const char* wallet;
  };
  const Step steps[] = {
      {"FreePP", false, "LocalFreePP", "PayPal"},
      {"FreePP", true, "LocalFreePP", "PayPal"},
      {"FreeAM", false, "LocalFreeAM", "Amazon"},
      {"FreeAM", true, "LocalFreeAM", "Amazon"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.eventName) + (step.take ? " taken" : " turned down"));
    ASSERT_TRUE(Run(streak));
    const std::optional<ShownPopup> popup = RewardPopup();
    ASSERT_TRUE(popup) << "no popup at the end of the streak";
    ASSERT_EQ(popup->eventName, step.eventName);
    // A welcome reward needs no video: it offers a take button, and the close button turns it
    // down ("No, thanks" belongs to the offers that want a video).
    ASSERT_TRUE(Shows(popup->get));
    ASSERT_TRUE(Shows(popup->close));
    const Button* answer = step.take ? popup->get : popup->close;
    ASSERT_TRUE(Run("tap " + PathOf(answer->node()) + "\nwait 2"));
    EXPECT_FALSE(RewardPopup());
    EXPECT_EQ(Prefs().HasKey(step.key), step.take);
    EXPECT_EQ(GetCashRewardService()->GetBalance(step.wallet) > 0, step.take);
  }

  // Every ninth swipe shows the coin icon, and mostly the next one offers its reward.
  met.clear();
  for (int i = 0; i < 45 && met.empty(); ++i) ASSERT_TRUE(Swipe());
  ASSERT_EQ(met.size(), 1u) << "the coin icon brought no popup";
  EXPECT_TRUE(met[0] == "SwipePP" || met[0] == "SwipeAM") << met[0];
}

std::string Describe(const std::map<std::string, int>& counts) {
  std::string text;
  for (const auto& [event, count] : counts) text += " " + event + " x" + std::to_string(count);
  return text;
}

// Fifteen minutes of steady play from the first start, by a patient and by a hurried player: on
// average at most one reward popup every thirty seconds, while the novice rewards, the coin icon
// and the upgrades still offer theirs.
class SteadyPlay : public PopupPacingScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SteadyPlay, MeetsAtMostOneRewardPopupEveryThirtySeconds) {
  hurried = GetParam();
  Start();
  constexpr double kSpan = 15 * 60;
  ASSERT_TRUE(PlayUntil(kSpan));
  const std::map<std::string, int> byEvent = MetByEvent();
  RecordProperty("popups", static_cast<int>(met.size()));
  RecordProperty("events", Describe(byEvent));
  EXPECT_LE(met.size(), kSpan / 30) << Describe(byEvent);
  for (const char* event : {"FreePP", "FreeAM", "FinPP", "FinAM"})
    EXPECT_GE(byEvent.count(event), 1u) << event << " never came:" << Describe(byEvent);
  EXPECT_GE(byEvent.count("SwipePP") + byEvent.count("SwipeAM"), 1u)
      << "the coin icon never brought a popup:" << Describe(byEvent);
}

INSTANTIATE_TEST_SUITE_P(PopupPacing, SteadyPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Hurried" : "Patient";
                         });

}  // namespace
}  // namespace bs::scenario
