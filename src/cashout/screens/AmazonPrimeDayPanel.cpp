/*
 * Shows the time left in the sale and leads the player to the outlet. The seconds come from the
 * shared outlet record and the text from AmazonOutletPanel::TimeLeftLine, so both windows show the
 * same clock. The announcement state is kept in preferences by static functions, which need no
 * open window.
 */
#include "cashout/screens/AmazonPrimeDayPanel.h"

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/AmazonOutletPanel.h"
#include "cashout/screens/ScreenSupport.h"
#include "game/TweenTimerTool.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Text.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(AmazonPrimeDayPanel)

int AmazonPrimeDayPanel::IsAmazonPrimeDayPanel() {
  return Prefs().GetInt(CashOutManager::kIsAmazonPrimeDayPanel);
}

void AmazonPrimeDayPanel::SetIsAmazonPrimeDayPanel(int state) {
  Prefs().SetInt(CashOutManager::kIsAmazonPrimeDayPanel, state);
}

void AmazonPrimeDayPanel::Configure(Properties& p) {
  p.Get("timeLeftText", timeLeftRef_);
  p.Get("enjoyBtn", enjoyRef_);
}

void AmazonPrimeDayPanel::Awake() {
  TimeLeftText = ScreenSupport::ComponentOf<Text>(timeLeftRef_);
  ENJOYBtn = ScreenSupport::ComponentOf<Button>(enjoyRef_);
  if (ENJOYBtn)
    ENJOYBtn->onClick.AddListener(
        [this] {
          // The outlet is opened before this window hides; without a window manager the click
          // still closes the announcement.
          if (CashOutUIManager* ui = CashOutUIManager::Instance())
            ui->OpenWindow(WindowNames::AmazonOutletPanel, LayerNames::NormalLayer);
          node()->SetActive(false);
        },
        Life());
}

// The direct call fills the text at once, as the timer's first tick is a second away.
void AmazonPrimeDayPanel::Start() {
  CountDown();
  countDown_ = TweenTimerTool::TweenTimer(1.0, [this] { CountDown(); }, -1, Life());
}

void AmazonPrimeDayPanel::OnEnable() {
  // The first enable only sets the flag; later ones refresh the text so that an old time does not
  // linger until the next tick.
  if (!isCreate) {
    isCreate = true;
    return;
  }
  CountDown();
}

void AmazonPrimeDayPanel::CountDown() {
  // The outlet panel's countdown: the same week, renewed the same way.
  _timeValue = AmazonOutletInfo::Ensure().SaleSecondsLeft();
  ScreenSupport::SetText(TimeLeftText, AmazonOutletPanel::TimeLeftLine(_timeValue));
}

}  // namespace bs
