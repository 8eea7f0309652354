/*
 * Maps a row of test buttons to actions by position: each press passes its index to RunAction,
 * which either opens a reward popup for a currency and event, calls a counter or switch on the
 * CashOutManager or AmazonOutletPanel, or reloads the first scene. The order of the "buttons"
 * property therefore decides what each button does.
 */
#include "cashout/screens/PlugView.h"

#include <string>
#include <string_view>

#include "cashout/core/CashOutManager.h"
#include "cashout/screens/AmazonOutletPanel.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/GameContext.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

namespace bs {
namespace {

// Does nothing while no manager exists.
void Receive(std::string_view currency, std::string_view event) {
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->OpenReceiveView(currency, event);
}

}  // namespace

BS_REGISTER_COMPONENT(PlugView)

void PlugView::Configure(Properties& p) {
  p.Get("closeBtn", closeRef_);
  ScreenSupport::NodeList(p, "buttons", buttonRefs_);
}

void PlugView::Awake() {
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  // An entry without a Button stays in the list as null, so the buttons after it keep their
  // numbers.
  for (const NodeRef& ref : buttonRefs_) buttons.push_back(ScreenSupport::ComponentOf<Button>(ref));
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  // The index is captured by value, so each listener keeps its own number after the loop has moved
  // on. RunAction is static, so the listener needs no panel pointer.
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
    if (buttons[i]) buttons[i]->onClick.AddListener([i] { RunAction(i); }, Life());
}

void PlugView::RunAction(int index) {
  CashOutManager* manager = CashOutManager::Instance();
  // The case numbers are positions in the template's button list; inserting a button there shifts
  // the actions of those behind it.
  switch (index) {
    case 0:
      return Receive("PayPal", "TestPP");
    case 1:
      return Receive("Amazon", "TestAM");
    case 2:
      return Receive("Diamond", "TestDA");
    case 3:
      return Receive("iPhone12", "Testip");
    case 4:
      if (manager) manager->SwitchIsSkipAd();
      return;
    case 5:
      if (manager) manager->TestSeeAd();
      return;
    case 6:
      if (manager) manager->AddAdCount();
      return;
    case 7:
      return Receive("PayPal", "SignPP");
    case 8:
      return Receive("Amazon", "OnlineAM");
    case 9:
      return Receive("Diamond", "DailyDA");
    case 10:
      return Receive("iPhone12", "MasterCardiP");
    case 11:
      if (manager) manager->AddIntervalDays();
      return;
    case 12:
      return Receive("BTC", "TestBT");
    case 13:
      return Receive("BTC", "DigBT");
    case 14:
      // One press makes 100 separate progress calls for mission index 0, while cases 15 and 16
      // make one each.
      if (manager)
        for (int k = 0; k < 100; ++k) manager->AddDayMissionProgress(0);
      return;
    case 15:
      if (manager) manager->AddDayMissionProgress(1);
      return;
    case 16:
      if (manager) manager->AddDayMissionProgress(2);
      return;
    case 17:
      if (!GameContext::ReloadFirstScene()) Log::Info("Test panel: no scene to reload");
      return;
    case 18:
      return AmazonOutletPanel::AddAdCount(50);
    case 19:
      return AmazonOutletPanel::ReduceTwoStageTime(-10);
    case 20:
      return AmazonOutletPanel::ReduceThreeStageTime(-30);
    default:
      return;
  }
}

}  // namespace bs
