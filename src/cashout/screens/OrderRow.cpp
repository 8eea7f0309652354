#include "cashout/screens/OrderRow.h"

#include <algorithm>

#include "cashout/core/CashOutManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {

void OrderRow::ConfigureStages(Properties& p) {
  p.Get("zero_stageObject", zero_stageObjectRef_);
  p.Get("zero_stageBtn", zero_stageBtnRef_);
  p.Get("one_stageObject", one_stageObjectRef_);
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

void OrderRow::BindStages() {
  rectTransform = node();
  zero_stageObject = zero_stageObjectRef_.Get();
  zero_stageBtn = ScreenSupport::ComponentOf<Button>(zero_stageBtnRef_);
  one_stageObject = one_stageObjectRef_.Get();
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

void OrderRow::ShowOrder(const CashOutItemInfo& data) {
  cashOutItemInfo = data;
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

void OrderRow::CheckStage() {
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->CheckCashOutItemStage(cashOutItemInfo);
}

void OrderRow::Zero_stageBtnEvent() {
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->CashOutItemEnterOne_stage(cashOutItemInfo.currencyName, cashOutItemInfo.index);
}

void OrderRow::ShowVideoProgress(int target, std::string_view tipsKey) {
  const int ads = cashOutItemInfo.taskStageVideosCount;
  ScreenSupport::SetFill(videosProgressBar,
                         target > 0 ? std::min(1.0f, static_cast<float>(ads) / target) : 1.0f);
  ScreenSupport::SetText(videosProgressBarText, std::to_string(ads) + "/" + std::to_string(target));
  ScreenSupport::SetText(
      videoTipsText, ScreenSupport::Localised(
                         tipsKey, std::string(kTargetColor) + std::to_string(target) + "</color>"));
}

}  // namespace bs
