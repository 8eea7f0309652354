/*
 * Runs a rewarded boost from popup to countdown. Init hooks the buttons, the get button asks for
 * an ad, and a paid-out ad leads through StartStep to StartBoost, which sets a one-second timer
 * that calls CountDown until CountDownOver sends it to EndBoost. The length, the end test and the
 * effect itself come from the subclass. Callbacks that start the boost later hold Life(), so one
 * that arrives after the view is gone does nothing.
 */
#include "game/BoostView.h"

#include <string>

#include "framework/MusicUtil.h"
#include "framework/TipsView.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/RewardAdHook.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {

namespace {

template <class T>
T* ComponentAt(const NodeRef& ref) {
  Node* node = ref.Get();
  return node ? node->GetComponent<T>() : nullptr;
}

void Click() {
  if (MusicUtil* music = MusicUtil::Instance()) music->PlayEffectMusic("click", false);
}

void Toast(const char* text) {
  if (TipsView* tips = TipsView::Instance()) tips->OpenTipsView(text);
}

CashOutExternalManager* CashOut() {
  // Null while the flag is off or no manager is set; StartStep then goes straight to the boost.
  return DataManager::Instance().CashOutBool ? CashOutExternalManager::instance : nullptr;
}

}  // namespace

void BoostView::Configure(Properties& p) {
  p.Get("_entrance", entranceNode);
  p.Get("GetBtn", getNode);
  p.Get("CloseBtn", closeNode);
  p.Get("_view", _view);
  p.Get("_countDownText", countDownNode);
}

// Must run before Init, which skips any button that is still null.
void BoostView::Awake() {
  _entrance = ComponentAt<Button>(entranceNode);
  GetBtn = ComponentAt<Button>(getNode);
  CloseBtn = ComponentAt<Button>(closeNode);
  _countDownText = ComponentAt<Text>(countDownNode);
}

std::string BoostView::CountDownLabel(int seconds) {
  std::string digits = std::to_string(seconds);
  // 9 gives "9", one character short, so one zero goes in front: "09S". 60 is left as it is.
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return digits + "S";
}

Node* BoostView::CountDownWidget() const {
  return _countDownText ? _countDownText->node()->parent() : nullptr;
}

void BoostView::ListenEntrance() {
  if (_entrance) _entrance->onClick.AddListener([this] { ShowView(); }, Life());
}

void BoostView::Init() {
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { CloseView(); }, Life());
  ListenEntrance();
  if (GetBtn) GetBtn->onClick.AddListener([this] { RequestAd(); }, Life());
  if (Node* widget = CountDownWidget()) widget->SetActive(false);
}

void BoostView::ShowView() {
  if (Node* view = _view.Get()) view->SetActive(true);
  Click();
}

void BoostView::CloseView() {
  if (Node* view = _view.Get()) view->SetActive(false);
  Click();
}

void BoostView::RequestAd() {
  auto self = Life();
  RewardAdHook::ShowRewardAd(
      "", "",
      [this, self] {
        if (self.Alive()) StartStep();
      },
      [] { Toast("Skip ads, lose rewards."); },
      [] { Toast("Ad is not ready, please try again later."); });
}

void BoostView::StartStep() {
  CashOutExternalManager* cashOut = CashOut();
  if (!cashOut) {
    StartBoost();
    return;
  }
  cashOut->AddDayMissionProgress(DayMission());
  auto start = [this, self = Life()] {
    if (self.Alive()) StartBoost();
  };
  cashOut->OpenReceiveView("Amazon", "BuffAM", start, start);
}

void BoostView::StartBoost() {
  _time = BoostSeconds();
  running = true;
  TurnOn();
  if (Node* widget = CountDownWidget()) widget->SetActive(true);
  CloseView();
  // A timer left from an earlier start would take a second unit off _time each second.
  world()->scheduler().Cancel(countDownTimer);
  // Shows the full time at once: with 60 it writes 60S and leaves 59 for the first timer tick a
  // second later.
  CountDown();
  countDownTimer = world()->scheduler().InvokeRepeating(Life(), 1.0, 1.0, [this] { CountDown(); });
  // Clears every click listener, so TurnOff has to call ListenEntrance or the popup could not be
  // opened again.
  if (_entrance) _entrance->onClick.RemoveAllListeners();
}

void BoostView::CountDown() {
  if (_countDownText) _countDownText->text = CountDownLabel(_time);
  if (CountDownOver()) {
    EndBoost();
    return;
  }
  --_time;
}

void BoostView::EndBoost() {
  world()->scheduler().Cancel(countDownTimer);
  countDownTimer = {};
  if (Node* widget = CountDownWidget()) widget->SetActive(false);
  running = false;
  TurnOff();
}

}  // namespace bs
