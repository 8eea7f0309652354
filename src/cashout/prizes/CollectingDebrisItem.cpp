/*
 * Drives one row of the puzzle collection, whose look follows the currentStage number in its item
 * data. Init stores a copy of that data and runs the matching stage method, which switches the
 * stage blocks and fills in their progress. RefreshItem then updates the claim button and the
 * countdowns against the current time; it has no timer here, so they move when a caller runs it.
 * Clicks go to the enclosing CollectingDebrisView or to CashOutManager, and this code doesn't
 * change the stage itself.
 */
#include "cashout/prizes/CollectingDebrisItem.h"

#include <cstdio>
#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/prizes/CollectingDebrisView.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(CollectingDebrisItem)

namespace {

// count / target, a target of 0 counting as reached.
float Share(int count, int target) {
  // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
  return target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 1.0f;
}

}  // namespace

// Pairs each widget name with the member that receives it; Awake does the binding, so a renamed
// template node needs its string changed here too.
CollectingDebrisItem::CollectingDebrisItem() {
  widgets_.Add("iconImage", iconImage);
  widgets_.Add("nameText", nameText);
  widgets_.Add("infoText", infoText);
  widgets_.Add("claimBtn", claimBtn);
  widgets_.Add("claimCDText", claimCDText);
  widgets_.Add("puzzleSliderImage", puzzleSliderImage);
  widgets_.Add("puzzleSliderText", puzzleSliderText);
  widgets_.Add("one_stageObject", one_stageObject);
  widgets_.Add("redeemBtn", redeemBtn);
  widgets_.Add("inputField", inputField);
  widgets_.Add("two_stageObject", two_stageObject);
  widgets_.Add("getBtn", getBtn);
  widgets_.Add("taskSlider", taskSlider);
  widgets_.Add("taskSliderText", taskSliderText);
  widgets_.Add("taskText", taskText);
  widgets_.Add("two_stageCDText", two_stageCDText);
  widgets_.Add("three_stageObject", three_stageObject);
}

void CollectingDebrisItem::Awake() {
  // Has to come before the listeners, because a button that is still null is skipped below and
  // would never react.
  widgets_.Bind();

  if (claimBtn) claimBtn->onClick.AddListener([this] { OnClaim(); }, Life());
  if (redeemBtn)
    redeemBtn->onClick.AddListener(
        [this] {
          // The item data is read through the row at click time, so a press sends what the latest
          // Init stored, not what was there at Awake.
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->CollectingDebrisRedeemBtnEvent(collectingDebrisItemInfo,
                                                    inputField ? inputField->text() : "");
        },
        Life());
  if (getBtn)
    getBtn->onClick.AddListener(
        [this] {
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->CollectingDebrisGetBtnEvent(collectingDebrisItemInfo);
        },
        Life());
}

void CollectingDebrisItem::OnClaim() {
  // The screen that holds the row opens its buy panel for the row's item.
  for (Node* n = node()->parent(); n; n = n->parent())
    if (auto* view = n->GetComponent<CollectingDebrisView>()) {
      // The nearest ancestor with the view wins; a row outside such a screen ignores the click.
      view->OpenBuyPanel(collectingDebrisItemInfo.groupIndex);
      return;
    }
}

void CollectingDebrisItem::Init(const CollectingDebrisItemInfo& data) {
  // Stored before the stage runs, since the stage methods read this member and not the argument.
  collectingDebrisItemInfo = data;
  // The position in the list is the stage number, so stage 2 runs InitTwo_stage; reordering the
  // entries would change which stage each number means.
  ScreenSupport::RunStage<CollectingDebrisItem>(
      *this, data.currentStage,
      {&CollectingDebrisItem::InitZero_stage, &CollectingDebrisItem::InitOne_stage,
       &CollectingDebrisItem::InitTwo_stage, &CollectingDebrisItem::InitThree_stage});
  if (iconImage)
    iconImage->sprite = Resources::LoadSprite("Sprites/CollectingDebris/" + data.name + "Icon");
  // Names, descriptions and task names of the tuning table are keys of the language sheet.
  ScreenSupport::SetText(nameText, ScreenSupport::Localised(data.name));
  ScreenSupport::SetText(infoText, ScreenSupport::Localised(data.info));
}

// Sets all three blocks on each call, so a row that moves back from stage 2 to 0 leaves no old
// block visible.
void CollectingDebrisItem::ShowBlocks(bool one, bool two, bool three) {
  if (one_stageObject) one_stageObject->SetActive(one);
  if (two_stageObject) two_stageObject->SetActive(two);
  if (three_stageObject) three_stageObject->SetActive(three);
}

void CollectingDebrisItem::InitZero_stage() {
  ShowBlocks(false, false, false);
  RefreshPuzzleSlider();
}

void CollectingDebrisItem::InitOne_stage() {
  ShowBlocks(true, false, false);
  // Running Init again in this stage also discards whatever the player has typed so far.
  if (inputField) inputField->SetText("");
}

void CollectingDebrisItem::InitTwo_stage() {
  ShowBlocks(false, true, false);
  const CollectingDebrisItemInfo& info = collectingDebrisItemInfo;
  ScreenSupport::SetText(taskText, ScreenSupport::Localised(info.taskName));
  ScreenSupport::SetText(
      taskSliderText, std::to_string(info.taskFinishCount) + "/" + std::to_string(info.taskTarget));
  if (taskSlider) taskSlider->SetValue(Share(info.taskFinishCount, info.taskTarget), false);
  // With 3 of 5 done the text reads 3/5, the slider stands at 0.6 and the button stays disabled;
  // at 5 it becomes pressable. These values change only through Init, not RefreshItem.
  if (getBtn) getBtn->interactable = info.taskFinishCount >= info.taskTarget;
}

void CollectingDebrisItem::InitThree_stage() { ShowBlocks(false, false, true); }

void CollectingDebrisItem::RefreshPuzzleSlider() {
  const CollectingDebrisItemInfo& info = collectingDebrisItemInfo;
  ScreenSupport::SetText(
      puzzleSliderText, std::to_string(info.puzzleCount) + "/" + std::to_string(info.puzzleTarget));
  if (!puzzleSliderImage) return;
  // Stops the previous fill first, or two animations would write to the same image. The text above
  // jumps to the new count at once while the bar catches up.
  if (fill_) fill_->Kill();
  fill_ = DoFillAmount(puzzleSliderImage, Share(info.puzzleCount, info.puzzleTarget),
                       kPuzzleFillSeconds);
}

// Minutes and seconds within the hour: 754 gives 12:34.
std::string CollectingDebrisItem::CooldownText(std::int64_t seconds) {
  return ScreenSupport::TwoDigits(seconds % 3600 / 60) + ":" +
         ScreenSupport::TwoDigits(seconds % 60);
}

void CollectingDebrisItem::RefreshItem() {
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  const std::int64_t now = cashout::DataManager::Instance()->CurrentTimestamp();
  // A copy: the delivery check below may re-initialise this row.
  const CollectingDebrisItemInfo info = collectingDebrisItemInfo;
  // Only stages 0 and 2 depend on the clock; the others have nothing to update here.
  switch (info.currentStage) {
    case 0:
      if (manager->CheckCollectingDebrisClaimBtn(info)) {
        ScreenSupport::Show(claimBtn, true);
      } else {
        ScreenSupport::Show(claimBtn, false);
        // Time left is duration plus start stamp minus now: a cooldown of 600 begun at 1000 has
        // 300 left at 1300, shown as 05:00.
        ScreenSupport::SetText(claimCDText,
                               CooldownText(info.claimPuzzleCD + info.puzzleEnterCDStamp - now));
      }
      break;
    case 2:
      // The deadline matters only while the task is unfinished; once the target is reached, this
      // method skips the delivery check and hides the countdown.
      if (info.taskFinishCount < info.taskTarget) {
        if (two_stageCDText) two_stageCDText->node()->SetActive(true);
        // An expired delivery re-initialises this row (stage 0) through the update message.
        manager->CheckCollectingDebrisTwo_stage(info);
        const std::int64_t left = info.orderDeliveryTime + info.two_stageEnterCDStamp - now;
        ScreenSupport::SetText(two_stageCDText, ScreenSupport::DeliveryTimeText(left));
      } else if (two_stageCDText) {
        two_stageCDText->node()->SetActive(false);
      }
      break;
    default:
      break;
  }
}

}  // namespace bs
