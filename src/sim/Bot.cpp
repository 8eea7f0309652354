#include "sim/Bot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/GameHost.h"
#include "app/KeyboardShortcuts.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/screens/ReceiveView.h"
#include "game/AutoView.h"
#include "game/BigNumAddition.h"
#include "game/FlashTwiceView.h"
#include "game/GameManager.h"
#include "game/PlayerBusinessData.h"
#include "game/PlayerFinantialData.h"
#include "game/PlayerSafeBoxData.h"
#include "game/ReadingData.h"
#include "game/SafeBoxView.h"
#include "game/ScoreControl.h"
#include "game/TouchControl.h"
#include "game/UpgradePanelSupport.h"
#include "game/WheelPanel.h"
#include "game/WheelRewardView.h"
#include "platform/engine/Button.h"
#include "platform/engine/Input.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/World.h"

namespace bs {
namespace {

constexpr double kFps = 60;
// After a tap on a panel's entrance or close button: the 0.5 s slide and a frame to spare.
constexpr double kSlideSeconds = UpgradePanelSupport::kSlideSeconds + 0.05;
// After a tap on the safe box: its 1 s flight into the panel and the buttons' 0.5 s slide.
constexpr double kSafeBoxOpenSeconds = 1.6;
constexpr double kSafeBoxCloseSeconds = 1.1;
// How long a popup may sit with nothing to press before the run notes it.
constexpr double kStuckSeconds = 30;
constexpr int kMaxScrolls = 6;
// press, drag, release
constexpr long kSwipeFrames = 3;
// press, drag, drag, release: a scroll of a list
constexpr long kLongestGesture = 4;

long Frames(double seconds) { return std::max(1L, std::lround(seconds * kFps)); }

std::string Number(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string_view IntegerPart(std::string_view s) { return s.substr(0, s.find('.')); }

// Money strings compared exactly, fraction included: <0, 0 or >0.
int CompareMoney(std::string_view a, std::string_view b) {
  std::string_view ia = IntegerPart(a), ib = IntegerPart(b);
  while (ia.size() > 1 && ia.front() == '0') ia.remove_prefix(1);
  while (ib.size() > 1 && ib.front() == '0') ib.remove_prefix(1);
  if (ia.size() != ib.size()) return ia.size() < ib.size() ? -1 : 1;
  if (int c = ia.compare(ib); c != 0) return c < 0 ? -1 : 1;
  std::string_view fa = a.size() > ia.size() ? a.substr(a.find('.') + 1) : std::string_view();
  std::string_view fb = b.size() > ib.size() ? b.substr(b.find('.') + 1) : std::string_view();
  for (size_t k = 0; k < std::max(fa.size(), fb.size()); ++k) {
    char ca = k < fa.size() ? fa[k] : '0', cb = k < fb.size() ? fb[k] : '0';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

double ToDouble(std::string_view s) {
  double value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

bool Under(const Node* node, const Node* root) {
  return node && root && (node == root || node->IsChildOf(root));
}

Vec2 Centre(const Node& node) {
  Rect r = node.LocalRect();
  return node.LocalToWorld({r.x + r.w / 2, r.y + r.h / 2});
}

bool Locked(const UpgradeRow& row) {
  Node* lock = row.lock.Get();
  return lock && lock->activeSelf();
}

// The ad offers of a popup, best first.
constexpr const char* kOfferButtons[] = {"getDoubleButton", "getAdButton", "getButton"};

}  // namespace

Bot::Bot(GameHost& host, const SimOptions& options, SimRecord& record)
    : host_(host), options_(options), record_(record), framesPerLook_(Frames(kLookSeconds)) {}

std::string Bot::Wait(long frame, long endFrame, long frames) const {
  frames = std::clamp(frames, 1L, std::max(1L, endFrame - frame));
  return "wait " + Number(frames / kFps) + "\n";
}

std::string Bot::Tap(const std::string& path) { return "tap " + path + "\n"; }

bool Bot::Pressable(const std::string& path) const {
  Node* node = host_.world().Find(path);
  if (!node || !node->activeInHierarchy()) return false;
  if (auto* button = node->GetComponent<Button>(); button && !button->IsInteractable())
    return false;
  Node* hit = host_.input().Raycast(Centre(*node));
  return !hit || Under(hit, node);
}

Node* Bot::Cover() const {
  Node* stack = GameManager::instance->TouchControl()->node();
  Node* hit = host_.input().Raycast(Centre(*stack));
  return !hit || Under(hit, stack) ? nullptr : hit;
}

std::string Bot::Next(long frame, long endFrame) {
  GameManager* gm = GameManager::instance;
  if (!gm) return Wait(frame, endFrame, 1);
  record_.LookAtUpgrades(frame);
  // The last frames pass without inputs, so the run ends on its hour and not inside a gesture.
  if (endFrame - frame < kLongestGesture) return Wait(frame, endFrame, endFrame - frame);
  if (auto lines = HandleWheel(frame, endFrame)) return *lines;
  Node* cover = Cover();
  if (!cover) {
    cover_ = {};
    stuckSince_ = -1;
  } else if (auto lines = HandleCover(cover, frame, endFrame)) {
    return *lines;
  }
  purchaseDue_ = false;
  if (auto lines = HandleUpgrades(frame, endFrame)) return *lines;
  if (options_.useSafeBox)
    if (auto lines = HandleSafeBox(frame, endFrame)) return *lines;
  if (options_.acceptAds)
    if (auto lines = HandleBoosts(frame, endFrame)) return *lines;
  // One of the bot's own panels is still moving over the stack.
  if (cover && Cover()) return Wait(frame, endFrame, Frames(0.1));
  return Swipe(frame, endFrame);
}

std::optional<std::string> Bot::HandleWheel(long frame, long endFrame) {
  GameManager& gm = *GameManager::instance;
  const long reading = Frames(kWheelReadingSeconds);
  if (gm.WheelRewardView()->IsShown()) {
    if (wheelStage_ != 2) {
      wheelStage_ = 2;
      wheelSince_ = frame;
    }
    if (frame < wheelSince_ + reading) return Wait(frame, endFrame, wheelSince_ + reading - frame);
    const bool rewarding = Pressable("//WheelGet");
    const char* choice = options_.acceptAds ? "//WheelAd"
                         : rewarding        ? "//WheelGet"
                                            : "//WheelDeduct";
    if (!Pressable(choice)) return Wait(frame, endFrame, Frames(0.1));
    record_.Event(frame, "wheel",
                  std::string(rewarding ? "rewarding" : "threatening") + " " + (choice + 2));
    return Tap(choice);
  }
  if (gm.WheelPanel()->IsShown()) {
    if (wheelStage_ != 1) {
      wheelStage_ = 1;
      wheelSince_ = frame;
      record_.Popup(frame, "idle wheel");
    }
    if (gm.WheelPanel()->IsRolling()) return Wait(frame, endFrame, Frames(0.25));
    if (frame < wheelSince_ + reading) return Wait(frame, endFrame, wheelSince_ + reading - frame);
    if (!Pressable("//SpinButton")) return Wait(frame, endFrame, Frames(0.1));
    return Tap("//SpinButton");
  }
  wheelStage_ = 0;
  return std::nullopt;
}

std::optional<std::string> Bot::HandleCover(Node* cover, long frame, long endFrame) {
  // The bot's own panels and popups are handled by the steps that opened them.
  for (Catalogue c : {Catalogue::Business, Catalogue::Financial, Catalogue::Treasure})
    if (Under(cover, PanelOf(c).view)) return std::nullopt;
  for (const char* own : {"//SafeBoxPanel", "//FlashTwicePopup", "//AutoPopup", "//WheelPanel"})
    if (Under(cover, host_.world().Find(own))) return std::nullopt;

  // A video or an interstitial plays by itself.
  for (const char* overlay : {"//RewardedAd", "//InterstitialAd"})
    if (Under(cover, host_.world().Find(overlay))) return Wait(frame, endFrame, Frames(0.25));

  // The reward layer's window that covers the game, and its name.
  Node* window = cover;
  std::string name = cover->name();
  if (CashOutUIManager* ui = CashOutUIManager::instance) {
    for (const auto& [windowName, ref] : ui->windows) {
      UIBaseView* view = ref.Get();
      if (view && Under(cover, view->node())) {
        window = view->node();
        name = windowName;
        if (auto* receive = dynamic_cast<ReceiveView*>(view)) name += " " + receive->eventName;
        break;
      }
    }
  }
  // Windows are reused: the same one opening again for another reward is another popup.
  if (cover_.Get() != window || coverName_ != name) {
    cover_ = NodeRef(window);
    coverName_ = name;
    coverSince_ = frame;
    stuckSince_ = -1;
    stuckReported_ = false;
    record_.Popup(frame, name);
  }
  const long react = coverSince_ + Frames(kReactionSeconds);
  if (frame < react) return Wait(frame, endFrame, react - frame);

  if (Node* rating = host_.world().Find("//EvaluationView"); Under(cover, rating)) {
    if (Pressable("//EvaluationConfirm")) return Tap("//EvaluationConfirm");
  }
  if (options_.acceptAds) {
    for (const char* offer : kOfferButtons) {
      std::vector<Button*> buttons;
      window->GetComponentsInChildren(buttons);
      for (Button* b : buttons) {
        if (b->node()->name() != offer) continue;
        const std::string path = b->node()->Path();
        if (Pressable(path)) return Tap(path);
      }
    }
  }
  KeyboardShortcuts* keys = host_.world().root()->GetComponentInChildren<KeyboardShortcuts>();
  if (keys && keys->TopMostClose()) return std::string("key escape\n");
  // Nothing to press yet (a popup still opening, coins flying): look again shortly.
  if (stuckSince_ < 0) stuckSince_ = frame;
  if (!stuckReported_ && frame - stuckSince_ >= Frames(kStuckSeconds)) {
    stuckReported_ = true;
    record_.Event(frame, "stuck", "nothing to press on " + cover->Path());
  }
  return Wait(frame, endFrame, Frames(0.25));
}

Bot::Panel Bot::PanelOf(Catalogue catalogue) const {
  GameManager& gm = *GameManager::instance;
  switch (catalogue) {
    case Catalogue::Business:
      return {"//BusinessEntrance", "//BusinessClose", gm.PlayerBusinessData()->View()};
    case Catalogue::Financial:
      return {"//FinantialEntrance", "//FinantialClose", gm.PlayerFinantialData()->View()};
    case Catalogue::Treasure:
      return {"//SafeBoxEntrance", "//SafeBoxDataClose", gm.PlayerSafeBoxData()->View()};
  }
  return {};
}

std::optional<Catalogue> Bot::OpenPanel() const {
  for (Catalogue c : {Catalogue::Business, Catalogue::Financial, Catalogue::Treasure}) {
    Node* view = PanelOf(c).view;
    if (view && view->activeInHierarchy()) return c;
  }
  return std::nullopt;
}

void Bot::Consider(const Choice& candidate, std::optional<Choice>& best) const {
  if (!best) {
    best = candidate;
    return;
  }
  if (options_.strategy == SimOptions::Strategy::BestRatio) {
    if (candidate.ratio > best->ratio) best = candidate;
  } else if (CompareMoney(candidate.price, best->price) < 0) {
    best = candidate;
  }
}

std::optional<Bot::Choice> Bot::Pick() const {
  if (options_.strategy == SimOptions::Strategy::Idle) return std::nullopt;
  GameManager& gm = *GameManager::instance;
  const std::string& balance = gm.ScoreControl()->ScoreNum();
  const double tap = ToDouble(gm.ScoreControl()->TapMoney());
  const bool byRatio = options_.strategy == SimOptions::Strategy::BestRatio;
  const ReadingData& data = *gm.ReadingData();
  std::optional<Choice> best;
  // `cost`: what the gain is bought with, when more than this level's price (0: the price).
  auto offer = [&](Catalogue c, int index, std::string price, double gain, double cost = 0) {
    if (CompareMoney(balance, price) < 0) return;
    if (byRatio && !(gain > 0)) return;
    Choice choice{c, index, std::move(price), 0};
    if (byRatio) choice.ratio = gain / std::max(cost > 0 ? cost : ToDouble(choice.price), 1e-300);
    Consider(choice, best);
  };

  const PlayerBusinessData& business = *gm.PlayerBusinessData();
  for (const auto& [index, row] : business.BusinessObjDic()) {
    const int level = UpgradePanelSupport::LevelOf(business.BusinessLevelData(), index);
    auto entry = data.BusinessDataDic.find(index);
    if (Locked(row) || level >= PlayerBusinessData::kMaxLevel ||
        entry == data.BusinessDataDic.end())
      continue;
    // A level that does not raise the tap value by itself (the first one of the first row gives
    // the $1 a swipe the game starts with) counts with the levels up to the first one that does,
    // at their prices together.
    double gain = 0, cost = 0;
    for (int l = level; l < PlayerBusinessData::kMaxLevel && !(gain > 0); ++l) {
      cost += ToDouble(entry->second._price[l]);
      gain =
          (ToDouble(PlayerBusinessData::NextTapMoney(index, l)) - tap) * options_.swipesPerSecond;
    }
    offer(Catalogue::Business, index, entry->second._price[level], gain, cost);
  }
  const PlayerFinantialData& financial = *gm.PlayerFinantialData();
  for (const auto& [index, row] : financial.FinantialObjDic()) {
    auto entry = data.FinantialDataDic.find(index);
    if (Locked(row) || entry == data.FinantialDataDic.end()) continue;
    const int level = UpgradePanelSupport::LevelOf(financial.FinantialLevelData(), index);
    offer(Catalogue::Financial, index, financial.Price(index, level),
          ToDouble(entry->second.cashPerSecond));
  }
  if (options_.useSafeBox) {
    const PlayerSafeBoxData& treasures = *gm.PlayerSafeBoxData();
    for (const auto& [index, row] : treasures.SafeBoxObjDic()) {
      auto entry = data.SafeBoxDataDic.find(index);
      if (Locked(row) || entry == data.SafeBoxDataDic.end()) continue;
      const int level = UpgradePanelSupport::LevelOf(treasures.SafeBoxLevelData(), index);
      offer(Catalogue::Treasure, index, treasures.Price(index, level),
            ToDouble(entry->second.rewardNum) / 3600);
    }
  }
  return best;
}

std::optional<std::string> Bot::HandleUpgrades(long frame, long endFrame) {
  std::optional<Catalogue> open = OpenPanel();
  std::optional<Choice> choice = frame >= giveUpUntil_ ? Pick() : std::nullopt;
  if (open) {
    if (choice && choice->catalogue == *open) return Reach(*open, choice->index, frame, endFrame);
    const Panel panel = PanelOf(*open);
    if (!Pressable(panel.close)) return std::nullopt;
    return Tap(panel.close) + Wait(frame, endFrame, Frames(kSlideSeconds));
  }
  purchaseDue_ = choice.has_value();
  if (!choice) return std::nullopt;
  const Panel panel = PanelOf(choice->catalogue);
  // The bottom row is stowed during a frenzy or an auto boost: the bot swipes on meanwhile.
  if (!Pressable(panel.entrance)) return std::nullopt;
  return Tap(panel.entrance) + Wait(frame, endFrame, Frames(kSlideSeconds));
}

std::string Bot::Reach(Catalogue catalogue, int index, long frame, long endFrame) {
  GameManager& gm = *GameManager::instance;
  const std::map<int, UpgradeRow>* rows = nullptr;
  switch (catalogue) {
    case Catalogue::Business:
      rows = &gm.PlayerBusinessData()->BusinessObjDic();
      break;
    case Catalogue::Financial:
      rows = &gm.PlayerFinantialData()->FinantialObjDic();
      break;
    case Catalogue::Treasure:
      rows = &gm.PlayerSafeBoxData()->SafeBoxObjDic();
      break;
  }
  const UpgradeRow& row = rows->at(index);
  Node* button = row.priceButton ? row.priceButton->node() : nullptr;
  ScrollRect* scroll = PanelOf(catalogue).view->GetComponentInChildren<ScrollRect>();
  if (!button || !scroll) return Wait(frame, endFrame, framesPerLook_);
  const std::string path = button->Path();
  if (reaching_ != path) {
    reaching_ = path;
    scrolls_ = 0;
  }
  Node* viewport = scroll->node();
  const Rect r = viewport->LocalRect();
  const Vec2 bottom = viewport->LocalToWorld({r.x, r.y});
  const Vec2 top = viewport->LocalToWorld({r.x, r.y + r.h});
  const Rect b = button->LocalRect();
  const Vec2 low = button->LocalToWorld({b.x, b.y}), high = button->LocalToWorld({b.x, b.y + b.h});
  const bool inView = low.y >= std::min(bottom.y, top.y) && high.y <= std::max(bottom.y, top.y);
  if (inView && Pressable(path)) {
    scrolls_ = 0;
    return Tap(path);
  }
  if (++scrolls_ > kMaxScrolls) {
    record_.Event(frame, "stuck", "out of reach: " + path);
    giveUpUntil_ = frame + Frames(60);
    scrolls_ = 0;
    return Wait(frame, endFrame, 1);
  }
  // A finger on the list drags the row to the middle of the view, holds still for a frame (so
  // the list keeps no speed to glide on) and lifts.
  const float dy = (bottom.y + top.y) / 2 - (low.y + high.y) / 2;
  return "press " + viewport->Path() + "\ndrag 0 " + Number(dy) + "\ndrag 0 0\nrelease\n";
}

bool Bot::SafeBoxDue() const {
  const SafeBoxView& box = *GameManager::instance->SafeBoxView();
  const std::string& total = box.Total();
  const std::string& current = box.Current();
  if (IntegerPart(total) == "0" || IntegerPart(current) == "0") return false;
  if (options_.acceptAds)
    return BigNumAddition::IsOrReduceStrings(BigNumAddition::ProductString(current, "2"), total);
  return BigNumAddition::IsOrReduceStrings(current, total);
}

std::optional<std::string> Bot::HandleSafeBox(long frame, long endFrame) {
  SafeBoxView& box = *GameManager::instance->SafeBoxView();
  if (box.IsShow()) {
    if (SafeBoxDue()) {
      const char* take =
          options_.acceptAds ? "//SafeBoxButtons/ADGetDouble" : "//SafeBoxButtons/GetBtn";
      if (!Pressable(take)) return Wait(frame, endFrame, Frames(0.1));
      record_.Event(frame, "collect", box.Current() + " of " + box.Total());
      return Tap(take);
    }
    if (!Pressable("//SafeBoxClose")) return Wait(frame, endFrame, Frames(0.1));
    return Tap("//SafeBoxClose") + Wait(frame, endFrame, Frames(kSafeBoxCloseSeconds));
  }
  if (!SafeBoxDue() || OpenPanel() || !Pressable("//SafeBoxWidget")) return std::nullopt;
  return Tap("//SafeBoxWidget") + Wait(frame, endFrame, Frames(kSafeBoxOpenSeconds));
}

std::optional<std::string> Bot::HandleBoosts(long frame, long endFrame) {
  GameManager& gm = *GameManager::instance;
  struct Boost {
    const char* popup;
    const char* get;
    const char* close;
    const char* entrance;
    bool running;
    bool allowed;
    const char* name;
  };
  const Boost boosts[kBoosts] = {
      {"//FlashTwicePopup", "//FlashTwiceGet", "//FlashTwiceClose", "//FlashTwiceEntrance",
       gm.FlashTwiceView()->IsRunning(), true, "double"},
      {"//AutoPopup", "//AutoGet", "//AutoClose", "//AutoEntrance", gm.AutoView()->IsRunning(),
       !gm.TouchControl()->isCraze, "auto"},
  };
  for (int k = 0; k < kBoosts; ++k) {
    const Boost& b = boosts[k];
    BoostTry& tried = boostTries_[k];
    Node* popup = host_.world().Find(b.popup);
    if (!popup || !popup->activeInHierarchy()) {
      tried.pressed = false;
      continue;
    }
    if (tried.pressed && record_.ads() > tried.adsBefore) {
      // The video was watched; the reward's coins may still be flying to the wallet before the
      // boost starts. Once nothing has moved for a while and no boost runs, the player closes
      // the popup and leaves that boost alone for a while.
      if (tried.settledSince < 0) tried.settledSince = frame;
      if (frame - tried.settledSince < Frames(kBoostPatienceSeconds))
        return Wait(frame, endFrame, Frames(0.25));
      record_.Event(frame, "boost", std::string(b.name) + " not started after its video");
      tried.pressed = false;
      tried.notBefore = frame + Frames(kBoostPauseSeconds);
      if (Pressable(b.close)) return Tap(b.close);
      return std::nullopt;
    }
    if (!Pressable(b.get)) return std::nullopt;
    tried.pressed = true;
    tried.adsBefore = record_.ads();
    tried.settledSince = -1;
    return Tap(b.get);
  }
  // A purchase waiting for the bottom row comes first: a new auto boost would stow it again.
  if (purchaseDue_ || OpenPanel() || GameManager::instance->SafeBoxView()->IsShow())
    return std::nullopt;
  for (int k = 0; k < kBoosts; ++k) {
    const Boost& b = boosts[k];
    if (!b.running && b.allowed && frame >= boostTries_[k].notBefore && Pressable(b.entrance))
      return Tap(b.entrance);
  }
  return std::nullopt;
}

std::string Bot::Swipe(long frame, long endFrame) {
  if (options_.swipesPerSecond <= 0) return Wait(frame, endFrame, framesPerLook_);
  const double interval = kFps / options_.swipesPerSecond;
  // A player who had to stop does not swipe faster afterwards to make up for it.
  if (nextSwipeFrame_ < frame - interval) nextSwipeFrame_ = frame;
  if (frame + 0.5 < nextSwipeFrame_) {
    const long until = static_cast<long>(std::ceil(nextSwipeFrame_ - 0.5)) - frame;
    return Wait(frame, endFrame, std::min(until, framesPerLook_));
  }
  // A swipe is three frames; a run ends on its last frame, not in the middle of one.
  if (endFrame - frame < kSwipeFrames) return Wait(frame, endFrame, endFrame - frame);
  nextSwipeFrame_ += interval;
  std::string lines =
      "press //TouchControl\ndrag 0 " + Number(KeyboardShortcuts::kSwipeDrag) + "\nrelease\n";
  // The wait up to the next swipe belongs to this one: the bot looks at the game once a swipe.
  const long rest = static_cast<long>(std::ceil(nextSwipeFrame_ - 0.5)) - frame - kSwipeFrames;
  if (rest > 0 && frame + kSwipeFrames < endFrame)
    lines += Wait(frame + kSwipeFrames, endFrame, std::min(rest, framesPerLook_));
  return lines;
}

}  // namespace bs
