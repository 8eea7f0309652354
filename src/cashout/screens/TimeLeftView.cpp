/*
 * Shows the balance and a countdown, and leads to the address form. Awake resolves the widgets and
 * connects both buttons, OnEnable plays the opening animation, and UI_OnEnable fills in the texts.
 * After that Update rewrites only the countdown, so the balance stays as it was read at opening.
 */
#include "cashout/screens/TimeLeftView.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/CurrencyBtn.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(TimeLeftView)

void TimeLeftView::Configure(Properties& p) {
  p.Get("bg", bgRef_);
  p.Get("closeButton", closeRef_);
  p.Get("fillInAccountButton", fillRef_);
  p.Get("timeLeftText", timeRef_);
  p.Get("cashAmountText", cashRef_);
}

void TimeLeftView::Awake() {
  bg = bgRef_.Get();
  if (Node* n = closeRef_.Get()) closeButton = n->GetComponent<Button>();
  if (Node* n = fillRef_.Get()) fillInAccountButton = n->GetComponent<Button>();
  if (Node* n = timeRef_.Get()) timeLeftText = n->GetComponent<Text>();
  if (Node* n = cashRef_.Get()) cashAmountText = n->GetComponent<Text>();
  // Closing only deactivates the node, so the same view can be enabled again later.
  if (closeButton) closeButton->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  if (fillInAccountButton)
    fillInAccountButton->onClick.AddListener(
        [] {
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->OpenCashOutEmailView(cashout::DataManager::P1Name, -1);
        },
        Life());
}

void TimeLeftView::OnEnable() {
  if (!isCreate) {
    isCreate = true;  // the build's own enable: no opening animation
    return;
  }
  if (!bg) return;
  // A quick reopening can find the previous pop still running; it is killed first so that two
  // tweens don't both drive the scale.
  if (pop_) pop_->Kill();
  // Starts at half size and reaches full size in half a second, swinging slightly past both ends
  // because of the InOutBack easing.
  bg->SetLocalScale(kPopFrom);
  pop_ = DoScale(bg, 1.0f, kPopSeconds);
  pop_->SetEase(Ease::InOutBack);
}

void TimeLeftView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  currencyName = cashout::DataManager::P1Name;
  if (cashAmountText)
    cashAmountText->text =
        ScreenSupport::Cash(cashout::DataManager::Instance()->GetCashByCurrencyName(currencyName));
  UpdateTimeLeftText();
}

void TimeLeftView::Update() { UpdateTimeLeftText(); }

void TimeLeftView::UpdateTimeLeftText() {
  if (!timeLeftText) return;
  const cashout::DataManager* data = cashout::DataManager::Instance();
  // Start plus allowed time minus now: entered at 1000 with 600 allowed, a clock of 1100 leaves
  // 500. Past the end the value turns negative and is handed on unchanged.
  const std::int64_t remaining =
      data->EnterFirstTime() + data->TimeLeftViewValidTime() - data->CurrentTimestamp();
  timeLeftText->text = CurrencyBtn::FormatTime(remaining);
}

}  // namespace bs
