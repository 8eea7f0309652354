/*
 * Runs one show of the prize popup in two steps. UI_OnEnable takes the arguments and asks
 * DataManager for the decision, then OnEnable acts on that decision and plays the opening, so the
 * arguments must be read first. The isCanClick flag links the animation to the buttons: OnEnable
 * clears it and AnimEvent sets it.
 */
#include "cashout/screens/PrizeReceiveView.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ease.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

BS_REGISTER_COMPONENT(PrizeReceiveView)

using cashout::DataManager;

void PrizeReceiveView::Configure(Properties& p) {
  ConfigureOffer(p);
  p.Get("panel", panelRef_);
  p.Get("coinSprite", coinSprite);
}

void PrizeReceiveView::Awake() {
  BindOffer();
  if (getButton) getButton->onClick.AddListener([this] { OnGet(); }, Life());
  if (getAdButton)
    getAdButton->onClick.AddListener(
        [this] {
          if (isCanClick) OnAd("getAdButton", 1);
        },
        Life());
  if (getDoubleButton)
    getDoubleButton->onClick.AddListener([this] { OnAd("getDoubleButton", 2); }, Life());
}

void PrizeReceiveView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  ReadArguments(obj);
  canShowResult = DataManager::Instance()->GetCanShowResultOfCollect(currencyName, eventName);
}

void PrizeReceiveView::OnEnable() {
  // The first enable only marks the view as created; offers start with the second.
  if (!isCreate) {
    isCreate = true;
    return;
  }
  // Cleared on each show, since the flag is still true from the previous opening.
  isCanClick = false;
  if (!BeginShow()) return;
  ScreenSupport::ShowOffer(*this, canShowResult.pickCondition);
  PlayOpening();
}

void PrizeReceiveView::PlayOpening() {
  Node* panel = panelRef_.Get();
  if (!panel) {
    // With no panel to animate, no tween would ever call AnimEvent and the take button would stay
    // dead, so the opening ends at once.
    AnimEvent();
    return;
  }
  // Grows from 0.3 to full size in half a second; OutBack overshoots slightly before settling.
  panel->SetLocalScale(kOpenFromScale);
  DoScale(panel, 1.0f, kOpenSeconds)->SetEase(Ease::OutBack).OnComplete([this] { AnimEvent(); });
}

void PrizeReceiveView::AnimEvent() { isCanClick = true; }

void PrizeReceiveView::OnGet() {
  if (!isCanClick) return;
  Hide();
  GetReward(1);
  ScreenSupport::PlayEffect("DL_Btn");
}

void PrizeReceiveView::GetReward(int count) {
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  // One outcome per reward: true once the flight has credited it (openers count it).
  manager->OpenFlyRewardView(currencyName, DataManager::Instance()->P4Pos(), coinSprite,
                             ScreenSupport::CollectOnLanding(canShowResult, count, callback));
}

}  // namespace bs
