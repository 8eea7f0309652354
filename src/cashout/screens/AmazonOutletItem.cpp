/*
 * Shows an outlet order in the block of its current stage and reports progress to its owner
 * through the callback _del. Init binds the widgets and takes the callback, then RefreshUI
 * supplies the record and can be called again whenever it changes. The code reported is the stage
 * being left plus one: 1 for the request button in stage 0, up to 5 for the button of stage 4. The
 * owner is expected to answer by moving the record on and refreshing the row.
 */
#include "cashout/screens/AmazonOutletItem.h"

#include <string>
#include <utility>

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/screens/AmazonOutletPanel.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/TipsView.h"
#include "game/TweenTimerTool.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(AmazonOutletItem)

void AmazonOutletItem::Configure(Properties& p) {
  p.Get("icon", iconRef_);
  p.Get("titelText", titleRef_);
  ScreenSupport::NodeList(p, "stages", stageRefs_);
  p.Get("stage0Btn", stage0BtnRef_);
  p.Get("stage0Text", stage0TextRef_);
  p.Get("stage1Text", stage1TextRef_);
  p.Get("barText", barTextRef_);
  p.Get("barValue", barValueRef_);
  p.Get("stage2Text", stage2TextRef_);
  p.Get("stage4Btn", stage4BtnRef_);
}

void AmazonOutletItem::Init(int index, const ItemType& item, std::function<void(int)> del) {
  _index = index;
  _del = std::move(del);
  Icon = ScreenSupport::ComponentOf<Image>(iconRef_);
  TitelText = ScreenSupport::ComponentOf<Text>(titleRef_);
  for (std::size_t s = 0; s < Stages.size() && s < stageRefs_.size(); ++s)
    Stages[s] = stageRefs_[s].Get();
  _stage0Btn = ScreenSupport::ComponentOf<Button>(stage0BtnRef_);
  _stage0Text = ScreenSupport::ComponentOf<Text>(stage0TextRef_);
  _stage1Text = ScreenSupport::ComponentOf<Text>(stage1TextRef_);
  _barText = ScreenSupport::ComponentOf<Text>(barTextRef_);
  _barValue = ScreenSupport::ComponentOf<Image>(barValueRef_);
  _stage2Text = ScreenSupport::ComponentOf<Text>(stage2TextRef_);
  _stage4Btn = ScreenSupport::ComponentOf<Button>(stage4BtnRef_);
  // An item without an icon or a name leaves the template's own in place.
  if (Icon && item.Icon) Icon->sprite = item.Icon;
  if (!item.Name.empty()) ScreenSupport::SetText(TitelText, ScreenSupport::Localised(item.Name));

  if (_stage0Btn)
    _stage0Btn->onClick.AddListener(
        [this] {
          CashOutManager* manager = CashOutManager::Instance();
          // Until the first RefreshUI there is no record, so _info.index cannot be used for the
          // balance check.
          if (!manager || !hasInfo_) return;
          if (!manager->IsCashOutCurrency("Amazon", _info.index)) {
            if (TipsView* tips = TipsView::Instance())
              tips->OpenTipsView("Need more money!");
            return;
          }
          if (_del) _del(1);
        },
        Life());
  if (_stage4Btn)
    _stage4Btn->onClick.AddListener(
        [this] {
          if (_del) _del(5);
        },
        Life());
}

// An enable that comes before the first RefreshUI reports nothing, since there is no stage to
// judge by.
void AmazonOutletItem::OnEnable() {
  // Stage 1 is passed as soon as the row shows.
  if (hasInfo_ && _info.currentStage == 1 && _del) _del(2);
}

void AmazonOutletItem::RefreshUI(const CashOutItemInfo& info) {
  _info = info;
  hasInfo_ = true;
  // A stage without a block of its own hides them all.
  for (std::size_t s = 0; s < Stages.size(); ++s)
    ScreenSupport::Show(Stages[s], static_cast<int>(s) == info.currentStage);
  // Ends the timer of an earlier refresh; otherwise every refresh in stage 2 would leave one more
  // ticking.
  StopCountDown();
  switch (info.currentStage) {
    case 0:
      ScreenSupport::SetText(_stage0Text, ScreenSupport::Fixed(info.amount, 0));
      break;
    case 1: {
      const int target = info.one_stageTarget;
      // A target of 0 would divide by zero, so it counts as done and fills the bar. Three videos
      // of four give 0.75 and the text "3/4".
      ScreenSupport::SetFill(_barValue,
                             target > 0 ? static_cast<float>(info.taskStageVideosCount) / target
                                        : 1.0f);
      ScreenSupport::SetText(_barText, std::to_string(info.taskStageVideosCount) + "/" +
                                           std::to_string(target));
      ScreenSupport::SetText(_stage1Text, ScreenSupport::Localised(
                                              "Watch * videos to place the order",
                                              std::to_string(target)));
      break;
    }
    case 2:
      CountDown();
      // The direct call above shows the time without a second's delay, but it may also find the
      // wait over and leave stage 2; then no timer must start.
      if (_info.currentStage == 2)
        countDown_ = TweenTimerTool::TweenTimer(1.0, [this] { CountDown(); }, -1, Life());
      break;
    case 3:
      if (AmazonOutletInfo::SecondsUntil(info.three_stageTime) <= 0 && _del) _del(4);
      break;
    default:
      break;
  }
}

void AmazonOutletItem::StopCountDown() {
  if (countDown_) countDown_->Kill();
  countDown_.reset();
}

std::string AmazonOutletItem::PendingTime(int64_t seconds) {
  // Fields are not padded: 3725 seconds read "1:2:5".
  return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
         std::to_string(seconds % 60);
}

void AmazonOutletItem::CountDown() {
  // From the wall clock, so the wait runs on while the game is closed.
  _timeValue = AmazonOutletInfo::SecondsUntil(_info.two_stageTime);
  // Zero still counts as waiting and shows "0:0:0"; the stage ends once the value drops below it.
  if (_timeValue >= 0) {
    ScreenSupport::SetText(_stage2Text,
                           ScreenSupport::Localised(
                               "The order is pending. It will be dealt with within *",
                               PendingTime(_timeValue)));
    return;
  }
  // Stopped before the handler runs, so that no further tick can report the same end again.
  StopCountDown();
  // Once: the handler moves the record on and refreshes this row out of stage 2.
  _info.currentStage = 3;
  if (_del) _del(3);
}

}  // namespace bs
