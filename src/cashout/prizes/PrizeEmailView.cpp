/*
 * Carries a delivery form from the stored answers to an order request. Each open refills the
 * fields that Awake collected, and a save sends their texts, with the order's index, to
 * CashOutManager::CheckPrizeEmail. The result steers the form: -1 closes it by deactivating its
 * node, and another value is taken as the position of the field to mark.
 */
#include "cashout/prizes/PrizeEmailView.h"

#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/InputField.h"

namespace bs {

BS_REGISTER_COMPONENT(PrizeEmailView)

void PrizeEmailView::Configure(Properties& p) {
  ScreenSupport::NodeList(p, "inputFields", fieldRefs_);
  p.Get("closeBtn", closeRef_);
  p.Get("saveBtn", saveRef_);
  p.Get("bg", bgRef_);
}

void PrizeEmailView::Awake() {
  for (const NodeRef& ref : fieldRefs_)
    if (InputField* field = ScreenSupport::ComponentOf<InputField>(ref))
      inputFields.push_back(field);
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  saveBtn = ScreenSupport::ComponentOf<Button>(saveRef_);
  bg = bgRef_.Get();
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  if (saveBtn) saveBtn->onClick.AddListener([this] { SaveBtnEvent(); }, Life());
  // Enter goes down the form; in the last field it saves, as the button does.
  for (std::size_t k = 0; k < inputFields.size(); ++k) {
    // With three fields, field 0 leads to 1 and 1 to 2; field 2 gets nullptr, which its listener
    // reads as the order to save.
    InputField* next = k + 1 < inputFields.size() ? inputFields[k + 1] : nullptr;
    inputFields[k]->onSubmit.AddListener(
        [this, next](const std::string&) {
          if (next)
            next->ActivateInputField();
          else
            SaveBtnEvent();
        },
        Life());
  }
}

void PrizeEmailView::OnEnable() {
  if (!isCreate) {
    isCreate = true;  // the build's own enable: no opening animation
    return;
  }
  if (!bg) return;
  // A reopen within the half second would otherwise leave two tweens writing the same scale.
  if (pop_) pop_->Kill();
  bg->SetLocalScale(kPopFrom);
  pop_ = DoScale(bg, 1.0f, kPopSeconds);
  pop_->SetEase(Ease::InOutBack);
}

void PrizeEmailView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  itemIndex = ScreenSupport::Arg<int>(obj, 0);
  Init();
}

void PrizeEmailView::Init() {
  const std::vector<std::string>& answers = cashout::DataManager::Instance()->EmailInfos();
  // The shorter list sets the limit: with three answers and five fields, the last two fields keep
  // their text.
  for (std::size_t k = 0; k < answers.size() && k < inputFields.size(); ++k)
    inputFields[k]->SetText(answers[k], false);
  ShowMissing(-1);
}

void PrizeEmailView::SaveBtnEvent() {
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  std::vector<std::string> texts;
  texts.reserve(inputFields.size());
  for (const InputField* field : inputFields) texts.push_back(field->text());
  const int result = manager->CheckPrizeEmail(texts, itemIndex);
  if (result == -1) {
    node()->SetActive(false);
    return;
  }
  ShowMissing(result);
}

void PrizeEmailView::ShowMissing(int k) {
  for (std::size_t i = 0; i < inputFields.size(); ++i) {
    Node* field = inputFields[i]->node();
    // Child 3 exists only from four children on, so fields with fewer are skipped.
    if (field->childCount() > kMarkChild)
      field->children()[kMarkChild]->SetActive(static_cast<int>(i) == k);
  }
}

}  // namespace bs
