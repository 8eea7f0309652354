#include "cashout/prizes/RealPrizesItem.h"

#include <algorithm>

#include "cashout/core/CashOutManager.h"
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
  if (cooldownText) ScreenSupport::Show(cooldownText->node()->parent(), visible);
}

}  // namespace

void RealPrizesItem::Configure(Properties& p) {
  p.Get("zero_stageObject", zero_stageObjectRef_);
  p.Get("zero_stageItemImage", zero_stageItemImageRef_);
  p.Get("zero_stageItemName", zero_stageItemNameRef_);
  p.Get("zero_stageBtn", zero_stageBtnRef_);
  p.Get("zero_stageProgressbar", zero_stageProgressbarRef_);
  p.Get("zero_stageProgressbarText", zero_stageProgressbarTextRef_);
  p.Get("one_stageObject", one_stageObjectRef_);
  p.Get("one_stageItemImage", one_stageItemImageRef_);
  p.Get("one_stageItemName", one_stageItemNameRef_);
  p.Get("videoTipsText", videoTipsTextRef_);
  p.Get("stageProgressBar", stageProgressBarRef_);
  p.Get("videosProgressBar", videosProgressBarRef_);
  p.Get("videosProgressBarText", videosProgressBarTextRef_);
  p.Get("one_stageCountdownText", one_stageCountdownTextRef_);
  p.Get("two_stageCountdownText", two_stageCountdownTextRef_);
  p.Get("watchVideosTipsText", watchVideosTipsTextRef_);
  p.Get("three_stageObject", three_stageObjectRef_);
  p.Get("three_stageCountdownText", three_stageCountdownTextRef_);
  p.Get("three_stageButton_1", three_stageButton_1Ref_);
  p.Get("three_stageButton_2", three_stageButton_2Ref_);
  p.Get("three_stageButton_2_VideoText", three_stageButton_2_VideoTextRef_);
  p.Get("three_stageButton_1_CDText", three_stageButton_1_CDTextRef_);
  p.Get("three_stageButton_2_CDText", three_stageButton_2_CDTextRef_);
  p.Get("four_stageObject", four_stageObjectRef_);
}

void RealPrizesItem::Awake() { Bind(); }

void RealPrizesItem::Bind() {
  if (bound_) return;
  bound_ = true;
  rectTransform = node();
  zero_stageObject = zero_stageObjectRef_.Get();
  zero_stageItemImage = ScreenSupport::ComponentOf<Image>(zero_stageItemImageRef_);
  zero_stageItemName = ScreenSupport::ComponentOf<Text>(zero_stageItemNameRef_);
  zero_stageBtn = ScreenSupport::ComponentOf<Button>(zero_stageBtnRef_);
  zero_stageProgressbar = ScreenSupport::ComponentOf<Image>(zero_stageProgressbarRef_);
  zero_stageProgressbarText = ScreenSupport::ComponentOf<Text>(zero_stageProgressbarTextRef_);
  one_stageObject = one_stageObjectRef_.Get();
  one_stageItemImage = ScreenSupport::ComponentOf<Image>(one_stageItemImageRef_);
  one_stageItemName = ScreenSupport::ComponentOf<Text>(one_stageItemNameRef_);
  videoTipsText = ScreenSupport::ComponentOf<Text>(videoTipsTextRef_);
  stageProgressBar = ScreenSupport::ComponentOf<Image>(stageProgressBarRef_);
  videosProgressBar = ScreenSupport::ComponentOf<Image>(videosProgressBarRef_);
  videosProgressBarText = ScreenSupport::ComponentOf<Text>(videosProgressBarTextRef_);
  one_stageCountdownText = ScreenSupport::ComponentOf<Text>(one_stageCountdownTextRef_);
  two_stageCountdownText = ScreenSupport::ComponentOf<Text>(two_stageCountdownTextRef_);
  watchVideosTipsText = ScreenSupport::ComponentOf<Text>(watchVideosTipsTextRef_);
  three_stageObject = three_stageObjectRef_.Get();
  three_stageCountdownText = ScreenSupport::ComponentOf<Text>(three_stageCountdownTextRef_);
  three_stageButton_1 = ScreenSupport::ComponentOf<Button>(three_stageButton_1Ref_);
  three_stageButton_2 = ScreenSupport::ComponentOf<Button>(three_stageButton_2Ref_);
  three_stageButton_2_VideoText =
      ScreenSupport::ComponentOf<Text>(three_stageButton_2_VideoTextRef_);
  three_stageButton_1_CDText = ScreenSupport::ComponentOf<Text>(three_stageButton_1_CDTextRef_);
  three_stageButton_2_CDText = ScreenSupport::ComponentOf<Text>(three_stageButton_2_CDTextRef_);
  four_stageObject = four_stageObjectRef_.Get();

  if (zero_stageBtn) zero_stageBtn->onClick.AddListener([this] { Zero_stageBtnEvent(); }, Life());
  const auto speedUp = [this](int button) {
    if (CashOutManager* manager = CashOutManager::Instance())
      manager->CashOutItemThree_stageButtonEvent(button, cashOutItemInfo);
  };
  if (three_stageButton_1)
    three_stageButton_1->onClick.AddListener([speedUp] { speedUp(1); }, Life());
  if (three_stageButton_2)
    three_stageButton_2->onClick.AddListener([speedUp] { speedUp(2); }, Life());
}

void RealPrizesItem::Update() {
  const int stage = cashOutItemInfo.currentStage;
  if (stage < 1 || stage > 3) return;
  // A check that moves the order rebuilds its record; the screen hands the new record back to
  // this row before the countdowns are written.
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->CheckCashOutItemStage(cashOutItemInfo);
  UpdateCountdownText();
  UpdateThree_stageButtonCDText();
}

void RealPrizesItem::Init(const CashOutItemInfo& data, double amount) {
  Bind();
  cashOutItemInfo = data;
  cashAmount = amount;
  if (rectTransform) {
    const float height =
        cashOutItemInfo.currentStage == 0 ? cashOutItemHeight[0] : cashOutItemHeight[1];
    rectTransform->SetSize({rectTransform->size().x, height});
  }
  switch (cashOutItemInfo.currentStage) {
    case 0:
      InitZero_stage();
      break;
    case 1:
      InitOne_stage();
      break;
    case 2:
      InitTwo_stage();
      break;
    case 3:
      InitThree_stage();
      break;
    case 4:
      InitFour_stage();
      break;
    default:
      break;
  }
}

void RealPrizesItem::ShowPrize(int index, Image* image, Text* name) {
  const cashout::DataManager* data = cashout::DataManager::Instance();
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
  ShowPrize(cashOutItemInfo.index, one_stageItemImage, one_stageItemName);
  ScreenSupport::SetFill(stageProgressBar, progress);
  ScreenSupport::Show(zero_stageObject, false);
  ScreenSupport::Show(one_stageObject, true);
}

void RealPrizesItem::ShowVideos(int target) {
  const int ads = cashOutItemInfo.taskStageVideosCount;
  ScreenSupport::SetFill(videosProgressBar,
                         target > 0 ? std::min(1.0f, static_cast<float>(ads) / target) : 1.0f);
  ScreenSupport::SetText(videosProgressBarText, std::to_string(ads) + "/" + std::to_string(target));
  ScreenSupport::SetText(
      videoTipsText,
      ScreenSupport::Localised("You must watch more * videos to active order",
                               std::string(kTargetColor) + std::to_string(target) + "</color>"));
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
  ShowCover(three_stageButton_1_CDText, !cashOutItemInfo.three_stageButton_1_Standby);
  ShowCover(three_stageButton_2_CDText, !cashOutItemInfo.three_stageButton_2_Standby);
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

void RealPrizesItem::Zero_stageBtnEvent() {
  // For prizes the request answers false and opens the address form; the row changes later,
  // through the screen's update message, once the form has requested the order.
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->CashOutItemEnterOne_stage(cashOutItemInfo.currencyName, cashOutItemInfo.index);
}

void RealPrizesItem::UpdateCountdownText() {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  if (!data) return;
  const std::int64_t now = data->CurrentTimestamp();
  const CashOutItemInfo& info = cashOutItemInfo;
  const auto delivery = [](std::int64_t seconds) {
    return ScreenSupport::Localised("Order Delivery Time:") + std::string(kTimeColor) +
           HoursMinutesSeconds(seconds, "h", "m", "s") + "</color>";
  };
  if (info.currentStage == 1) {
    ScreenSupport::SetText(one_stageCountdownText,
                           delivery(info.one_stageValidTime + info.enterStageStamp - now));
  } else if (info.currentStage == 2) {
    ScreenSupport::SetText(two_stageCountdownText,
                           delivery(info.two_stageValidTime + info.enterStageStamp - now));
  } else if (info.currentStage == 3) {
    // Stage Three has no exit: at 0 the countdown simply stays there.
    ScreenSupport::SetText(three_stageCountdownText,
                           HoursMinutesSeconds(info.enterStageStamp + info.three_stageValidTime -
                                                   info.speedUpTime - now,
                                               ":", ":", ""));
  }
}

void RealPrizesItem::UpdateThree_stageButtonCDText() {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  if (!data) return;
  const std::int64_t now = data->CurrentTimestamp();
  const CashOutItemInfo& info = cashOutItemInfo;
  if (!info.three_stageButton_1_Standby)
    ScreenSupport::SetText(
        three_stageButton_1_CDText,
        MinutesSeconds(info.three_stageButtonCD + info.three_stageButton_1_EnterStamp - now));
  if (!info.three_stageButton_2_Standby)
    ScreenSupport::SetText(
        three_stageButton_2_CDText,
        MinutesSeconds(info.three_stageButtonCD + info.three_stageButton_2_EnterStamp - now));
}

std::string RealPrizesItem::HoursMinutesSeconds(std::int64_t seconds, std::string_view h, std::string_view m,
                                                std::string_view s) {
  seconds = std::max<std::int64_t>(seconds, 0);
  return ScreenSupport::TwoDigits(seconds / 3600) + std::string(h) +
         ScreenSupport::TwoDigits(seconds % 3600 / 60) + std::string(m) +
         ScreenSupport::TwoDigits(seconds % 60) + std::string(s);
}

std::string RealPrizesItem::MinutesSeconds(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  return ScreenSupport::TwoDigits(seconds / 60) + ":" + ScreenSupport::TwoDigits(seconds % 60);
}

}  // namespace bs
