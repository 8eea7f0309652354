/*
 * Shared base code of the order rows. The constructor lists the widget fields by name, Bind looks
 * them up once and wires the buttons, and ShowOrder stores a record and hands control to the stage
 * method the concrete row supplies. Button presses go to the CashOutManager with the record stored
 * last, so a row changes no order by itself.
 */
#include "cashout/screens/OrderRow.h"

#include <algorithm>

#include "cashout/core/CashOutManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {

OrderRow::OrderRow(std::array<float, 2> heights) : cashOutItemHeight(heights) {
  widgets.Add("zero_stageObject", zero_stageObject);
  widgets.Add("zero_stageBtn", zero_stageBtn);
  widgets.Add("one_stageObject", one_stageObject);
  widgets.Add("videoTipsText", videoTipsText);
  widgets.Add("stageProgressBar", stageProgressBar);
  widgets.Add("videosProgressBar", videosProgressBar);
  widgets.Add("videosProgressBarText", videosProgressBarText);
  widgets.Add("one_stageCountdownText", one_stageCountdownText);
  widgets.Add("two_stageCountdownText", two_stageCountdownText);
  widgets.Add("watchVideosTipsText", watchVideosTipsText);
  widgets.Add("three_stageObject", three_stageObject);
  widgets.Add("three_stageCountdownText", three_stageCountdownText);
  widgets.Add("three_stageButton_1", three_stageButton_1);
  widgets.Add("three_stageButton_2", three_stageButton_2);
  widgets.Add("three_stageButton_2_VideoText", three_stageButton_2_VideoText);
  widgets.Add("three_stageButton_1_CDText", three_stageButton_1_CDText);
  widgets.Add("three_stageButton_2_CDText", three_stageButton_2_CDText);
  widgets.Add("four_stageObject", four_stageObject);
}

void OrderRow::Bind() {
  // Bind can run more than once for a row. A second pass would add the listeners again, and one
  // press would then send its request twice.
  if (bound_) return;
  bound_ = true;
  rectTransform = node();
  widgets.Bind();
  if (zero_stageBtn) zero_stageBtn->onClick.AddListener([this] { Zero_stageBtnEvent(); }, Life());
  // Reads cashOutItemInfo at the moment of the press, so the button acts on the record from the
  // latest ShowOrder, not on the one present at binding.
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
    // Only the height depends on the stage; the width set by the layout is kept.
    rectTransform->SetSize({rectTransform->size().x, height});
  }
  // The position in the list is the stage number, so stage 3 runs InitThree_stage. Keep the order
  // when editing it.
  ScreenSupport::RunStage<OrderRow>(
      *this, cashOutItemInfo.currentStage,
      {&OrderRow::InitZero_stage, &OrderRow::InitOne_stage, &OrderRow::InitTwo_stage,
       &OrderRow::InitThree_stage, &OrderRow::InitFour_stage});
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
  // With 3 ads of 4 the bar is at 0.75, and with 5 of 4 it stops at 1 while the counter still
  // reads 5/4. A target of 0 or less fills the bar and avoids the division.
  ScreenSupport::SetFill(videosProgressBar,
                         target > 0 ? std::min(1.0f, static_cast<float>(ads) / target) : 1.0f);
  ScreenSupport::SetText(videosProgressBarText, std::to_string(ads) + "/" + std::to_string(target));
  ScreenSupport::SetText(
      videoTipsText, ScreenSupport::Localised(
                         tipsKey, std::string(kTargetColor) + std::to_string(target) + "</color>"));
}

}  // namespace bs
