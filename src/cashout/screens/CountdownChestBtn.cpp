/*
 * Runs the timed chest button: a draining ring, a seconds label and a repeating wobble. Start
 * hands the node to the cash-out controller, and Update reads the remaining time from DataManager
 * each frame. Open resets the picture and starts SetAnim, which schedules its own next pass for as
 * long as the chest shows.
 */
#include "cashout/screens/CountdownChestBtn.h"

#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(CountdownChestBtn)

void CountdownChestBtn::Configure(Properties& p) {
  p.Get("btn", btnRef_);
  p.Get("chest", chestRef_);
  p.Get("fillImage", fillRef_);
  p.Get("countdownText", textRef_);
}

void CountdownChestBtn::Awake() {
  if (Node* n = btnRef_.Get()) btn = n->GetComponent<Button>();
  chest = chestRef_.Get();
  if (Node* n = fillRef_.Get()) fillImage = n->GetComponent<Image>();
  if (Node* n = textRef_.Get()) countdownText = n->GetComponent<Text>();
  // Comes last because it uses btn and chest, which are resolved above.
  AddListener();
}

void CountdownChestBtn::Start() {
  if (CashOutManager* manager = CashOutManager::Instance()) manager->SetCountdownChest(node());
}

void CountdownChestBtn::AddListener() {
  EnterBtnBase::AddListener();
  if (btn)
    clickId_ = btn->onClick.AddListener(
        [] {
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->GetCountdownChestAward();
        },
        Life());
  // The resting scale that Open restores and the swell is measured from.
  if (chest) scale = chest->localScale().x;
}

void CountdownChestBtn::RemoveListener() {
  EnterBtnBase::RemoveListener();
  if (btn) btn->onClick.RemoveListener(clickId_);
}

void CountdownChestBtn::IsCashOutBool(const MessageEntity*) {
  if (!cashout::DataManager::Instance()->CashOutBool) Close();
}

void CountdownChestBtn::Update() {
  const cashout::DataManager& data = *cashout::DataManager::Instance();
  const float left = data.CountdownChestValidRemainingTime();
  // The cast drops the fraction, so 17.9 seconds left reads "17s".
  if (countdownText) countdownText->text = std::to_string(static_cast<int>(left)) + "s";
  // The check avoids a division by zero; 15 seconds left of 60 fills a quarter of the ring.
  if (fillImage && data.CountdownChestValidTime() > 0)
    fillImage->SetFillAmount(left / static_cast<float>(data.CountdownChestValidTime()));
}

void CountdownChestBtn::Open() {
  node()->SetActive(true);
  // A chest shown again starts its wobble afresh rather than running two at once.
  if (wobble_) wobble_->Kill();
  // The next pass may be waiting in the scheduler, where killing the sequence does not reach it.
  if (World* w = world()) w->scheduler().Cancel(nextWobble_);
  if (chest) {
    // A wobble killed midway leaves the picture turned and swollen.
    chest->SetLocalEulerAngles({0, 0, 0});
    chest->SetLocalScale(scale);
  }
  SetAnim();
}

void CountdownChestBtn::Close() { node()->SetActive(false); }

bool CountdownChestBtn::IsShowing() const { return node()->activeSelf(); }

void CountdownChestBtn::SetAnim() {
  World* w = world();
  if (!chest || !w) return;
  // The turns take 0.1 + 10 × 0.1 + 0.1 = 1.2 seconds, while the swell runs alongside from 0 to
  // 0.5 and shrinks back by 0.8. With the 2 second pause, a pass starts about every 3.2 seconds.
  wobble_ = w->tweens().CreateSequence(Life());
  FloatTween swing = DoRotate(chest, -kWobbleDegrees, kWobbleStepSeconds);
  swing->SetLoops(kWobbleSwings, LoopType::Yoyo);
  wobble_->Append(DoRotate(chest, kWobbleDegrees, kWobbleStepSeconds))
      .Append(swing)
      .Append(DoRotate(chest, 0, kWobbleStepSeconds))
      .Insert(0, DoScale(chest, kSwellFactor * scale, kSwellSeconds))
      .Insert(kSwellSeconds, DoScale(chest, scale, kShrinkSeconds))
      .AppendCallback([this] {
        // Checked here and again after the pause, as the chest may be hidden at either point; the
        // chain then ends until Open starts a new one.
        if (!IsShowing()) return;
        nextWobble_ = world()->scheduler().Invoke(Life(), kWobblePauseSeconds, [this] {
          if (IsShowing()) SetAnim();
        });
      });
}

}  // namespace bs
