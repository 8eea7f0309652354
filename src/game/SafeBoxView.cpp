/*
 * Fills the safe box second by second, pays it out and moves its widget between the game screen
 * and the full panel. Init restores the amounts from PlayerInfo, starts the timer and wires the
 * buttons. Each tick, payout or upgrade goes through the setters, which store the value, and then
 * refreshes the text and the pile. The timer runs only while the content is below the capacity, so
 * a change to an amount has to end in ResterAddMoneySecond. ShowSafeBoxPanel and CloseView share
 * one pair of flight tweens.
 */
#include "game/SafeBoxView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "framework/LanguageManager.h"
#include "framework/MessageCenter.h"
#include "framework/TipsView.h"
#include "game/BigNumAddition.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/PlayerInfo.h"
#include "game/PlayerSafeBoxData.h"
#include "game/RewardAdHook.h"
#include "game/ScoreControl.h"
#include "game/ShovelAnimator.h"
#include "game/UpgradePanelSupport.h"
#include "game/WheelPanel.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(SafeBoxView)

namespace {

PlayerInfo* Info() { return GameManager::instance ? GameManager::instance->PlayerInfo() : nullptr; }

// The share of the capacity the content fills, as the quotient text reads; 0 when it does not
// read as a number (an empty box, or a capacity of "0", whose quotient is "0").
double FilledShare(const std::string& current, const std::string& total) {
  const std::string quotient = BigNumAddition::Division(current, total);
  double share = 0;
  const char* end = quotient.data() + quotient.size();
  if (std::from_chars(quotient.data(), end, share).ec != std::errc{}) return 0;
  return share;
}

// Without a point, find returns npos and substr keeps the whole text.
std::string IntegerPart(const std::string& amount) { return amount.substr(0, amount.find('.')); }

}  // namespace

void SafeBoxView::Configure(Properties& p) {
  p.Get("_widget", widget);
  p.Get("moneyParent", moneyParentNode);
  p.Get("PPIcon", ppIconNode);
  p.Get("SafeBoxPanel", safeBoxPanelNode);
  p.Get("_closeBtn", closeBtnNode);
  p.Get("_btnParent", btnParentNode);
  p.Get("_showText", showTextNode);
  p.Get("_ShovelAnima", shovelNode);
  p.Get("_placeBelow", placeBelowPath);
}

void SafeBoxView::Awake() {
  moneyParent = moneyParentNode.Get();
  if (Node* icon = ppIconNode.Get()) PPIcon = icon->GetComponent<Image>();
  SafeBoxPanel = safeBoxPanelNode.Get();
  if (Node* close = closeBtnNode.Get()) _closeBtn = close->GetComponent<Button>();
  _btnParent = btnParentNode.Get();
  if (Node* label = showTextNode.Get()) _showTextLabel = label->GetComponent<Text>();
  if (Node* shovel = shovelNode.Get()) _ShovelAnima = shovel->GetComponent<ShovelAnimator>();
}

// This setter and the two below keep the value here and pass it to PlayerInfo, which saves it.
// Without a PlayerInfo the value lives only in memory.
void SafeBoxView::Total(std::string value) {
  _total = std::move(value);
  if (PlayerInfo* info = Info()) info->LocalSafeBoxTotal(_total);
}

void SafeBoxView::Current(std::string value) {
  _current = std::move(value);
  if (PlayerInfo* info = Info()) info->LocalSafeBoxCurrent(_current);
}

void SafeBoxView::IncreasePerSecond(std::string value) {
  _increasePerSecond = std::move(value);
  if (PlayerInfo* info = Info()) info->LocalSafeBoxSecond(_increasePerSecond);
}

void SafeBoxView::Init() {
  if (PlayerInfo* info = Info()) {
    Total(info->LocalSafeBoxTotal());
    Current(info->LocalSafeBoxCurrent());
    IncreasePerSecond(info->LocalSafeBoxSecond());
  }
  // Cleared first so that a second Init does not list the pieces twice.
  _moneyObjList.clear();
  if (moneyParent)
    for (auto& piece : moneyParent->children()) _moneyObjList.emplace_back(piece.get());
  SetText();
  SetShowMoney();
  // A box that was saved full starts no timer; it waits for a payout or a larger capacity.
  if (!BigNumAddition::IsOrReduceStrings(_current, _total)) StartFilling();

  Node* home = widget.Get();
  if (home) {
    // Recorded while the widget is still at home. CloseView flies back to this place and does
    // nothing if no parent was recorded.
    _originalPos = home->localPosition();
    __originalParent = home->parent();
  }
  placeBelow = ResolveNodePath(node(), placeBelowPath);
  UpgradePanelSupport::PlaceBelow(node(), placeBelow.Get());

  // A missing button is logged and skipped, so the others still get their action. Life() ties each
  // listener to this component.
  auto wire = [this](std::string_view name, std::function<void()> fn) {
    Node* button = _btnParent ? _btnParent->Find(name) : nullptr;
    Button* b = button ? button->GetComponent<Button>() : nullptr;
    if (!b) {
      Log::Error(FormatIndexed("SafeBoxView: the panel has no button \"{0}\"", {name}));
      return;
    }
    b->onClick.AddListener(std::move(fn), Life());
  };
  wire("ADGetDouble", [this] { ADGetDouble(); });
  wire("GetBtn", [this] { GetReward(); });
  wire("ADDCoefficient", [this] {
    // The list is opened from the closing callback, so it comes up only after the widget has flown
    // home.
    CloseView([] {
      if (GameManager::instance && GameManager::instance->PlayerSafeBoxData())
        GameManager::instance->PlayerSafeBoxData()->OpenEntrance();
    });
  });
  if (Button* self = home ? home->GetComponent<Button>() : nullptr)
    self->onClick.AddListener([this] { ShowSafeBoxPanel(); }, Life());
  if (_closeBtn) _closeBtn->onClick.AddListener([this] { CloseView(nullptr); }, Life());

  if (PPIcon) PPIcon->node()->SetActive(false);
  MessageCenter::AddMsgListener(kCashOutMessage, {*this, &SafeBoxView::IsCashOutBool});
  // The listener hears only later changes, so the current flag is applied once by hand. The
  // handler never reads its message, which makes null fine here.
  IsCashOutBool(nullptr);
}

void SafeBoxView::IsCashOutBool(const MessageEntity*) {
  if (!PPIcon) return;
  if (DataManager::Instance().CashOutBool) {
    PPIcon->node()->SetActive(true);
    if (LanguageManager* language = LanguageManager::Instance())
      if (SpritePtr coin = language->GetImgByKey("P1/Coin")) PPIcon->sprite = coin;
  } else {
    PPIcon->node()->SetActive(false);
  }
}

bool SafeBoxView::IsFilling() const { return world()->scheduler().IsActive(fillTimer); }

// Resetting the handle makes a second call harmless.
void SafeBoxView::StopFilling() {
  if (fillTimer.Valid()) world()->scheduler().Cancel(fillTimer);
  fillTimer = {};
}

void SafeBoxView::StartFilling() {
  // Ends a running timer first, as two of them would fill the box at twice its rate.
  StopFilling();
  fillTimer = world()->scheduler().InvokeRepeating(Life(), 1.0, 1.0, [this] { AddMoneySecond(); });
}

// The sum may pass the capacity and is then set back to it: content 98 with rate 5 and capacity
// 100 gives 103, is stored as 100, and the timer stops.
void SafeBoxView::AddMoneySecond() {
  Current(BigNumAddition::AdditionString(_current, _increasePerSecond, 1));
  if (BigNumAddition::IsOrReduceStrings(_current, _total)) {
    Current(_total);
    StopFilling();
  }
  SetText();
  SetShowMoney();
}

// Also wakes a full box whose capacity has just grown. A restart begins a new one-second wait, so
// the part of a second already elapsed is dropped.
void SafeBoxView::ResterAddMoneySecond() {
  StopFilling();
  if (!BigNumAddition::IsOrReduceStrings(_current, _total)) StartFilling();
  SetText();
  SetShowMoney();
}

void SafeBoxView::AddTotal(std::string_view _num) {
  Total(BigNumAddition::AdditionString(_total, _num, 1));
  ResterAddMoneySecond();
}

void SafeBoxView::AddIncreasePerSecond(std::string_view _num) {
  IncreasePerSecond(BigNumAddition::AdditionString(_increasePerSecond, _num, 1));
  ResterAddMoneySecond();
}

void SafeBoxView::SetText() {
  // Only the content loses its fraction, so 12.75 counts as 12 in the label; the stored amount
  // keeps it.
  _showText = UpgradePanelSupport::MoneyLabel(IntegerPart(_current)) + "/" +
              UpgradePanelSupport::MoneyLabel(_total);
  if (_showTextLabel) _showTextLabel->text = _showText;
}

void SafeBoxView::SetShowMoney() {
  const double count = static_cast<double>(_moneyObjList.size());
  const double share = FilledShare(_current, _total);
  // Rounded down, so a piece appears only when fully earned: with 10 pieces, 25 of 100 gives 2.5
  // and shows 2. The min keeps content above the capacity from asking for more pieces than exist.
  const int shown = static_cast<int>(std::floor(std::min(share * count, count)));
  for (size_t i = 0; i < _moneyObjList.size(); ++i)
    if (Node* piece = _moneyObjList[i].Get()) piece->SetActive(static_cast<int>(i) < shown);
}

int SafeBoxView::ShownPieces() const {
  int shown = 0;
  for (const NodeRef& piece : _moneyObjList)
    if (Node* p = piece.Get(); p && p->activeSelf()) ++shown;
  return shown;
}

// GetReward passes _current itself by reference, so the balance must be credited before
// Current("0"); after that line the amount would read "0" as well.
void SafeBoxView::PayOut(const std::string& amount) {
  if (GameManager::instance && GameManager::instance->ScoreControl())
    GameManager::instance->ScoreControl()->SetScoreNum(amount, 1);
  Current("0");
  for (const NodeRef& piece : _moneyObjList)
    if (Node* p = piece.Get()) p->SetActive(false);
  // The box may have been full with its timer stopped; this starts it filling again.
  ResterAddMoneySecond();
}

void SafeBoxView::GetReward() { PayOut(_current); }

void SafeBoxView::Toast(std::string_view text) {
  if (TipsView* tips = TipsView::Instance()) tips->OpenTipsView(text);
}

void SafeBoxView::ADGetDouble() {
  // The ad may answer after this component is gone, so each callback tests this reference before
  // it touches the object.
  LifetimeRef life = Life();
  RewardAdHook::ShowRewardAd(
      "", "",
      [this, life] {
        if (!life.Alive()) return;
        if (DataManager::Instance().CashOutBool && CashOutExternalManager::instance)
          CashOutExternalManager::instance->OpenReceiveView(
              "PayPal", "IncreasePP", [] {}, [] {});
        // Uses the content at the time of the reward, including what was filled during the ad.
        // With a capacity of 100, content 40 pays 80, while content 60 would give 120 and pays
        // 100.
        std::string amount = BigNumAddition::ProductString(_current, "2");
        if (BigNumAddition::IsOrReduceStrings(amount, _total)) amount = _total;
        PayOut(amount);
      },
      [this, life] {
        if (life.Alive()) Toast("Skip ads, lose rewards.");
      },
      [this, life] {
        if (life.Alive()) Toast("Ad is not ready, please try again later.");
      });
}

// Stops a flight that is still under way, so the opening and closing moves do not pull on the
// widget together.
void SafeBoxView::KillFlight() {
  for (Vec3Tween* t : {&flyMove, &flyScale})
    if (*t) (*t)->Kill();
}

void SafeBoxView::ShowAmountText(bool show) {
  if (_showTextLabel) _showTextLabel->node()->SetActive(show);
}

void SafeBoxView::ShowSafeBoxPanel() {
  Node* box = widget.Get();
  if (isShow || !box || !SafeBoxPanel) return;
  // Set before the flight starts, so a second tap on the way is ignored.
  isShow = true;
  KillFlight();
  ShowAmountText(false);
  // The open panel covers the whole game screen, the entrances too, but not the idle wheel,
  // which may still come up while the panel is open.
  node()->SetAsLastSibling();
  if (GameManager::instance && GameManager::instance->WheelPanel())
    UpgradePanelSupport::PlaceBelow(node(), GameManager::instance->WheelPanel()->node());
  SafeBoxPanel->SetActive(true);
  // The widget changes parent first and then flies to the panel's origin, so the target position
  // is in the panel's coordinates. As first sibling it lies beneath the panel's other children.
  box->SetParent(SafeBoxPanel, true);
  box->SetAsFirstSibling();
  flyScale = DoScale(box, 1.0f, kFlySeconds);
  flyScale->SetEase(Ease::Linear);
  flyMove = DoLocalMove(box, {0, 0, 0}, kFlySeconds);
  // The amount, the shovel and the buttons wait for the widget to arrive.
  flyMove->SetEase(Ease::Linear).OnComplete([this] {
    ShowAmountText(true);
    if (_ShovelAnima) _ShovelAnima->SetBool(ShovelAnimator::kIsPlay, true);
    ButtonAnima(true);
  });
}

void SafeBoxView::CloseView(std::function<void()> _del) {
  Node* box = widget.Get();
  // On this early return _del is not called.
  if (!box || !__originalParent) return;
  // Cleared at the start of the flight, so the panel can be opened again while the widget is still
  // on its way home.
  isShow = false;
  KillFlight();
  if (_ShovelAnima) _ShovelAnima->SetBool(ShovelAnimator::kIsPlay, false);
  ShowAmountText(false);
  box->SetParent(__originalParent, true);
  box->SetAsLastSibling();
  ButtonAnima(false);
  flyScale = DoScale(box, kHomeScale, kFlySeconds);
  flyScale->SetEase(Ease::Linear);
  flyMove = DoLocalMove(box, _originalPos, kFlySeconds);
  // The panel stays active until the one-second flight ends, which leaves the half-second button
  // slide time to finish. The callback comes last, when the panel is hidden and the holder is back
  // in its resting order.
  flyMove->SetEase(Ease::Linear).OnComplete([this, del = std::move(_del)] {
    if (SafeBoxPanel) SafeBoxPanel->SetActive(false);
    UpgradePanelSupport::PlaceBelow(node(), placeBelow.Get());
    if (del) del();
  });
}

void SafeBoxView::ButtonAnima(bool open) {
  Node* close = _closeBtn ? _closeBtn->node() : nullptr;
  for (FloatTween* t : {&closeSlide, &buttonsSlide})
    if (*t) (*t)->Kill();
  // Only opening resets the start positions: the close button then slides in x from 800 to 460 and
  // the button group in y from -1800 to -1120. Closing starts from wherever they are, so
  // interrupting an opening causes no jump.
  if (open) {
    if (close) close->SetLocalPosition(kCloseFrom.x, kCloseFrom.y);
    if (_btnParent) _btnParent->SetLocalPosition(kButtonsFrom.x, kButtonsFrom.y);
  }
  closeSlide = DoLocalMoveX(close, open ? kCloseShownX : kCloseFrom.x, kButtonSeconds);
  closeSlide->SetEase(Ease::Linear);
  buttonsSlide = DoLocalMoveY(_btnParent, open ? kButtonsShownY : kButtonsFrom.y, kButtonSeconds);
  buttonsSlide->SetEase(Ease::Linear);
}

}  // namespace bs
