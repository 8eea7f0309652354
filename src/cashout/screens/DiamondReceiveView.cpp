/*
 * Carries a reward popup from its opening arguments to a single reported outcome. UI_OnEnable
 * stores the arguments and asks DataManager for a decision. OnEnable then turns that decision into
 * a set of buttons, an immediate reward or a refusal, so the arguments must arrive before the node
 * is activated. Taking the reward leads through GetReward, which opens the flying effect and
 * leaves the crediting to its landing. The same stored decision feeds the amount text, the choice
 * of buttons and the credit, which keeps the three in agreement.
 */
#include "cashout/screens/DiamondReceiveView.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(DiamondReceiveView)

using cashout::DataManager;

void DiamondReceiveView::Configure(Properties& p) {
  p.Get("halo", haloRef_);
  p.Get("diamondImage", diamondRef_);
  p.Get("collectAmountText", collectRef_);
  p.Get("getButton", getRef_);
  p.Get("getAdButton", adRef_);
  p.Get("getDoubleButton", doubleBtnRef_);
  p.Get("noThanksButton", noThanksRef_);
  p.Get("coinSprite", coinSprite);
}

void DiamondReceiveView::Awake() {
  halo = haloRef_.Get();
  diamondImage = ScreenSupport::ComponentOf<Image>(diamondRef_);
  collectAmountText = ScreenSupport::ComponentOf<Text>(collectRef_);
  getButton = ScreenSupport::ComponentOf<Button>(getRef_);
  getAdButton = ScreenSupport::ComponentOf<Button>(adRef_);
  getDoubleButton = ScreenSupport::ComponentOf<Button>(doubleBtnRef_);
  noThanksButton = ScreenSupport::ComponentOf<Button>(noThanksRef_);

  if (getButton)
    getButton->onClick.AddListener(
        [this] {
          // Hiding only deactivates the node, so the currency, decision and callback that
          // GetReward reads are still in place afterwards.
          Hide();
          GetReward(1);
          ScreenSupport::PlayEffect("DL_Btn");
        },
        Life());
  // The count travels with the click to GetReward: 1 from this button, 2 from the double button.
  if (getAdButton) getAdButton->onClick.AddListener([this] { OnAd("getAdButton", 1); }, Life());
  if (getDoubleButton)
    getDoubleButton->onClick.AddListener([this] { OnAd("getDoubleButton", 2); }, Life());
  if (noThanksButton) noThanksButton->onClick.AddListener([this] { OnNoThanks(); }, Life());
  if (halo) {
    // The target is relative to the template's angle: a halo placed at 30 degrees turns to 390,
    // the same picture, so the jump back on each restart cannot be seen. Linear easing keeps the
    // speed even across that seam.
    auto turn = DoRotate(halo, halo->localEulerAngles().z + 360, kHaloTurnSeconds);
    turn->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    haloSequence = turn;
  }
}

void DiamondReceiveView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  currencyName = ScreenSupport::ArgText(obj, 0);
  eventName = ScreenSupport::ArgText(obj, 1);
  callback = ScreenSupport::Arg<WindowDelegate>(obj, 2);
  DataManager* data = DataManager::Instance();
  canShowResult = data->GetCanShowResultOfCollect(currencyName, eventName);
  cashAmount = data->GetCashByCurrencyName(currencyName);
  if (collectAmountText) {
    collectAmountText->text = "+ " + ScreenSupport::Fixed(canShowResult.value, 2);
    Node* amount = collectAmountText->node();
    // Hidden until the diamond has landed; PlayDrop's completion shows it again.
    amount->SetActive(false);
    const Vec3 at = amount->localPosition();
    // An earlier show left the text at kAmountEndY, so y is put back to 350 while x and z stay as
    // the template set them.
    amount->SetLocalPosition(Vec3{at.x, kAmountStartY, at.z});
  }
  PlayDrop();
}

void DiamondReceiveView::PlayDrop() {
  if (!diamondImage) return;
  Node* diamond = diamondImage->node();
  diamond->SetLocalScale(5.0f);
  diamondImage->SetAlpha(0.3f);
  DoScale(diamond, 1.0f, kDropSeconds);
  DoFade(diamondImage, 1.0f, kDropSeconds)->OnComplete([this] {
    if (!collectAmountText) return;
    Node* amount = collectAmountText->node();
    amount->SetActive(true);
    // From 0 to 720 degrees is two full turns in 0.4 s, ending upright just as the fall from 350
    // to -175 ends. The fixed start makes repeated shows spin alike.
    DoRotate(amount, 720, kAmountSeconds)->From(0).SetEase(Ease::Linear);
    DoLocalMoveY(amount, kAmountEndY, kAmountSeconds);
  });
}

void DiamondReceiveView::OnEnable() {
  // The first activation only marks the view as created; decisions are acted on from the second
  // one onwards.
  if (!isCreate) {
    isCreate = true;
    return;
  }
  if (!canShowResult.canShow) {
    // The service refused the offer: no popup, and the opener hears that nothing was taken.
    ScreenSupport::Cancel(noThanksShow_, *this);
    Hide();
    callback.Invoke(false);
    return;
  }
  switch (canShowResult.pickCondition) {
    case PickCondition::ad:
      ScreenSupport::Show(getAdButton, true);
      // Buttons keep their position between shows, so the lone ad button is centred explicitly
      // here.
      ScreenSupport::Place(getAdButton, kAdPosAlone);
      ScreenSupport::Show(getDoubleButton, false);
      ScreenSupport::Show(getButton, false);
      ShowNoThanksBtn();
      break;
    case PickCondition::direct:
      // The no-thanks button keeps whatever state the last show left it in.
      ScreenSupport::Cancel(noThanksShow_, *this);
      ScreenSupport::Show(getButton, true);
      ScreenSupport::Show(getAdButton, false);
      ScreenSupport::Show(getDoubleButton, false);
      break;
    case PickCondition::doubleRule:
      ScreenSupport::ShowOffer(*this, PickCondition::doubleRule);
      break;
    case PickCondition::nopop:
      ScreenSupport::Cancel(noThanksShow_, *this);
      // No click is needed here: the reward starts and the popup is switched off within the same
      // activation.
      GetReward(1);
      Hide();
      break;
  }
}

void DiamondReceiveView::ShowNoThanksBtn() {
  ScreenSupport::RestartDelayedShow(
      noThanksShow_, *this, noThanksButton ? noThanksButton->node() : nullptr, kNoThanksDelay);
}

void DiamondReceiveView::Hide() { node()->SetActive(false); }

// The reward is handed over as an action and not run here, so the click alone credits nothing. The
// count is captured by value because the action outlives this call.
void DiamondReceiveView::OnAd(std::string_view position, int count) {
  ScreenSupport::OfferRewardAd(node(), kAdScenes, position, callback,
                               [this, count] { GetReward(count); });
}

void DiamondReceiveView::OnNoThanks() { ScreenSupport::NoThanks(node(), kAdScenes, callback); }

// Credits nothing itself: the delegate built from the decision, the count and the opener's
// callback does so when the flight lands.
void DiamondReceiveView::GetReward(int count) {
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  // One outcome per reward: true once the flight has credited it (openers count it).
  manager->OpenFlyRewardView(currencyName, DataManager::Instance()->P3Pos(), coinSprite,
                             ScreenSupport::CollectOnLanding(canShowResult, count, callback));
}

}  // namespace bs
