/*
 * Fills an order row from its CashOutItemInfo record and the wallet balance. Init stores both and
 * shows the record's stage through the matching stage method. Each of those methods sets the
 * visibility of all the stage blocks itself, so a row can go from one stage to another without a
 * reset in between. While the stage is 1 to 3, Update checks the stage and rewrites the time texts
 * from the current timestamp, so no remaining time is kept between frames.
 */
#include "cashout/prizes/RealPrizesItem.h"

#include <algorithm>

#include "cashout/core/DataManager.h"
#include "cashout/prizes/MyPrizesItem.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(RealPrizesItem)

namespace {

// The cooldown cover of a speed-up button is the parent of its cooldown text.
void ShowCover(Text* cooldownText, bool visible) {
  // The cover is reached through the text, so a template without the text has no cover to switch.
  if (cooldownText) ScreenSupport::Show(cooldownText->node()->parent(), visible);
}

}  // namespace

// Row height in stage Zero; in every other stage.
RealPrizesItem::RealPrizesItem() : OrderRow({166, 500}) {
  widgets.Add("zero_stageItemImage", zero_stageItemImage);
  widgets.Add("zero_stageItemName", zero_stageItemName);
  widgets.Add("zero_stageProgressbar", zero_stageProgressbar);
  widgets.Add("zero_stageProgressbarText", zero_stageProgressbarText);
  widgets.Add("one_stageItemImage", one_stageItemImage);
  widgets.Add("one_stageItemName", one_stageItemName);
}

void RealPrizesItem::Update() {
  const int stage = cashOutItemInfo.currentStage;
  // Stages 0 and 4 show no running time, so the row does no work per frame there.
  if (stage < 1 || stage > 3) return;
  // Goes before the texts, so that they are computed from the record as the check leaves it.
  CheckStage();
  UpdateCountdownText();
  UpdateThree_stageButtonCDText();
}

void RealPrizesItem::Init(const CashOutItemInfo& data, double amount) {
  // The widgets must be bound and the balance stored before ShowOrder, because the stage Zero
  // display writes to the widgets and computes its bar from cashAmount.
  Bind();
  cashAmount = amount;
  ShowOrder(data);
}

void RealPrizesItem::ShowPrize(int index, Image* image, Text* name) {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  // A negative index would turn into a huge value in the cast below, so it is turned away first.
  // Picture and name are then checked separately: a prize without a picture still gets its name.
  if (!data || index < 0) return;
  const auto at = static_cast<std::size_t>(index);
  if (image && at < data->PrizesImgs().size() && data->PrizesImgs()[at]) {
    image->sprite = data->PrizesImgs()[at];
    image->SetNativeSize();
  }
  if (name && at < data->PrizesNames().size())
    name->text = ScreenSupport::Localised(data->PrizesNames()[at]);
}

void RealPrizesItem::InitZero_stage() {
  ShowPrize(cashOutItemInfo.index, zero_stageItemImage, zero_stageItemName);
  // Bar and text come from MyPrizesItem's functions, so there is no second formula here to keep in
  // step.
  ScreenSupport::SetFill(zero_stageProgressbar,
                         MyPrizesItem::Progress(cashAmount, cashOutItemInfo.amount));
  ScreenSupport::SetText(zero_stageProgressbarText,
                         MyPrizesItem::ProgressText(cashAmount, cashOutItemInfo.amount));
  ScreenSupport::Show(zero_stageObject, true);
  ScreenSupport::Show(one_stageObject, false);
  ScreenSupport::Show(three_stageObject, false);
  ScreenSupport::Show(four_stageObject, false);
}

void RealPrizesItem::ShowStageBlock(float progress) {
  // Stages One to Four share this block and differ in the progress passed in: 0.25, 0.7, 1 and 1.
  ShowPrize(cashOutItemInfo.index, one_stageItemImage, one_stageItemName);
  ScreenSupport::SetFill(stageProgressBar, progress);
  ScreenSupport::Show(zero_stageObject, false);
  ScreenSupport::Show(one_stageObject, true);
}

void RealPrizesItem::ShowVideos(int target) {
  ShowVideoProgress(target, "You must watch more * videos to active order");
  // The parent is switched because HideVideosAndCountdowns hides the parent; showing the bar alone
  // would not bring it back.
  if (videosProgressBar) ScreenSupport::Show(videosProgressBar->node()->parent(), true);
  ScreenSupport::Show(videoTipsText, true);
}

void RealPrizesItem::HideVideosAndCountdowns() {
  ScreenSupport::Show(videoTipsText, false);
  ScreenSupport::Show(one_stageCountdownText, false);
  ScreenSupport::Show(two_stageCountdownText, false);
  if (videosProgressBar) ScreenSupport::Show(videosProgressBar->node()->parent(), false);
}

void RealPrizesItem::InitOne_stage() {
  ShowStageBlock(0.25f);
  ShowVideos(cashOutItemInfo.one_stageTarget);
  ScreenSupport::Show(one_stageCountdownText, true);
  ScreenSupport::Show(two_stageCountdownText, false);
  ScreenSupport::Show(three_stageObject, false);
  ScreenSupport::Show(four_stageObject, false);
  // Writes the time at once, so the text just shown does not hold an old value until the next
  // Update.
  UpdateCountdownText();
}

void RealPrizesItem::InitTwo_stage() {
  ShowStageBlock(0.7f);
  ShowVideos(cashOutItemInfo.two_stageTarget);
  ScreenSupport::Show(two_stageCountdownText, true);
  ScreenSupport::Show(one_stageCountdownText, false);
  ScreenSupport::Show(three_stageObject, false);
  ScreenSupport::Show(four_stageObject, false);
  UpdateCountdownText();
}

void RealPrizesItem::InitThree_stage() {
  ShowStageBlock(1.0f);
  HideVideosAndCountdowns();
  // A button is covered while it is not on standby, that is, during its cooldown.
  ShowCover(three_stageButton_1_CDText, !cashOutItemInfo.three_stageButton_1_Standby);
  ShowCover(three_stageButton_2_CDText, !cashOutItemInfo.three_stageButton_2_Standby);
  // One video watched out of three reads "(1/3)".
  ScreenSupport::SetText(
      three_stageButton_2_VideoText,
      "(" + std::to_string(cashOutItemInfo.three_stageButton_2_VideoCurrentCount) + "/" +
          std::to_string(cashOutItemInfo.three_stageButton_2_VideoTotalCount) + ")");
  ScreenSupport::Show(three_stageObject, true);
  ScreenSupport::Show(four_stageObject, false);
  UpdateCountdownText();
  UpdateThree_stageButtonCDText();
}

void RealPrizesItem::InitFour_stage() {
  ShowStageBlock(1.0f);
  HideVideosAndCountdowns();
  ScreenSupport::Show(three_stageObject, false);
  ScreenSupport::Show(four_stageObject, true);
}

void RealPrizesItem::UpdateCountdownText() {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  if (!data) return;
  const std::int64_t now = data->CurrentTimestamp();
  const CashOutItemInfo& info = cashOutItemInfo;
  // Time left is the stage's length plus its entry stamp minus now: entered at 1000 with a length
  // of 600, the order has 400 seconds left at 1200. Stage Three also takes off speedUpTime, so a
  // speed-up of 100 leaves 300.
  if (info.currentStage == 1) {
    ScreenSupport::SetText(
        one_stageCountdownText,
        ScreenSupport::DeliveryTimeText(info.one_stageValidTime + info.enterStageStamp - now));
  } else if (info.currentStage == 2) {
    ScreenSupport::SetText(
        two_stageCountdownText,
        ScreenSupport::DeliveryTimeText(info.two_stageValidTime + info.enterStageStamp - now));
  } else if (info.currentStage == 3) {
    // Stage Three has no exit: at 0 the countdown simply stays there.
    ScreenSupport::SetText(
        three_stageCountdownText,
        ScreenSupport::HoursMinutesSeconds(
            info.enterStageStamp + info.three_stageValidTime - info.speedUpTime - now, ":", ":",
            ""));
  }
}

void RealPrizesItem::UpdateThree_stageButtonCDText() {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  if (!data) return;
  const std::int64_t now = data->CurrentTimestamp();
  const CashOutItemInfo& info = cashOutItemInfo;
  // A button on standby is skipped, as its cover and the text in it are hidden. With a cooldown of
  // 300 begun at 1000, the text at 1100 is "03:20".
  if (!info.three_stageButton_1_Standby)
    ScreenSupport::SetText(
        three_stageButton_1_CDText,
        MinutesSeconds(info.three_stageButtonCD + info.three_stageButton_1_EnterStamp - now));
  if (!info.three_stageButton_2_Standby)
    ScreenSupport::SetText(
        three_stageButton_2_CDText,
        MinutesSeconds(info.three_stageButtonCD + info.three_stageButton_2_EnterStamp - now));
}

std::string RealPrizesItem::MinutesSeconds(std::int64_t seconds) {
  // The clamp keeps minus signs out of both fields once the time has run out. Minutes are not
  // carried into hours: 3725 seconds read "62:05".
  seconds = std::max<std::int64_t>(seconds, 0);
  return ScreenSupport::TwoDigits(seconds / 60) + ":" + ScreenSupport::TwoDigits(seconds % 60);
}

}  // namespace bs
