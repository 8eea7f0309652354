/*
 * Fills the address form from the answers kept in the preferences and, on saving, checks them,
 * closes the form, passes them on and stores them. The answers are a JSON list in field order, so
 * moving a field would put old answers in the wrong place. UI_OnEnable has to run before a save,
 * since it sets the panel and item index that SaveBtnEvent uses.
 */
#include "cashout/prizes/AmazonOutletEmailView.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cashout/screens/AmazonOutletPanel.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(AmazonOutletEmailView)

namespace {

// The stored answers; none for a value that is not a JSON list of texts (with one diagnostic).
std::vector<std::string> StoredAnswers() {
  PreferenceStore& prefs = Prefs();
  if (!prefs.HasKey(AmazonOutletEmailView::key)) return {};
  const nlohmann::json list =
      nlohmann::json::parse(prefs.GetString(AmazonOutletEmailView::key), nullptr, false);
  std::vector<std::string> answers;
  if (list.is_array()) {
    for (const nlohmann::json& entry : list) {
      if (!entry.is_string()) {
        answers.clear();
        break;
      }
      answers.push_back(entry.get<std::string>());
    }
    // A stored empty list passes here (0 == 0) without the warning, while a list with a non-text
    // entry was cleared above and fails: 0 against 2 for ["a", 1].
    if (answers.size() == list.size()) return answers;
  }
  Log::Warning("AmazonOutletEmailView: the stored answers are not a list of texts: the form starts empty");
  return {};
}

}  // namespace

void AmazonOutletEmailView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  _index = obj.empty() ? -1 : ScreenSupport::Arg<int>(obj, 0);
  _amazonOutletPanel = ScreenSupport::Arg<AmazonOutletPanel*>(obj, 1);
  // The panel can go away while the form is open, so its lifetime is kept beside the raw pointer
  // and tested before the pointer is used.
  panelLife_ = _amazonOutletPanel ? _amazonOutletPanel->Life() : LifetimeRef{};
  const std::vector<std::string> answers = StoredAnswers();
  for (std::size_t k = 0; k < answers.size() && k < inputFields.size(); ++k)
    inputFields[k]->SetText(answers[k], false);
  ShowMissing(-1);
}

void AmazonOutletEmailView::SaveBtnEvent() {
  std::vector<std::string> texts;
  texts.reserve(inputFields.size());
  for (const InputField* field : inputFields) texts.push_back(field->text());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (texts[k].empty()) {
      ShowMissing(static_cast<int>(k));
      return;
    }
  }
  node()->SetActive(false);
  // Indices 2 and 3 need at least four fields; with fewer, the answers are still stored but not
  // handed over.
  if (_amazonOutletPanel && panelLife_.Alive() && texts.size() > 3)
    _amazonOutletPanel->SaveEvent(texts[2], texts[3], _index);
  Prefs().SetString(key, nlohmann::json(texts).dump());
}

}  // namespace bs
