/*
 * Shows the languages in a Dropdown and keeps it in step with LanguageManager. A choice goes to
 * SetLanguage, which sends the change message; the listener answers it with Refresh, so a change
 * made elsewhere updates the list in the same way.
 */
#include "framework/LanguageDropdown.h"

#include "framework/LanguageManager.h"
#include "framework/MessageCenter.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/Node.h"

namespace bs {

BS_REGISTER_COMPONENT(LanguageDropdown)

void LanguageDropdown::Start() {
  Dropdown* dropdown = node()->GetComponent<Dropdown>();
  if (!dropdown) return;
  // Options count from 0 but column 0 of the table holds the keys, hence the + 1: option 2 becomes
  // value 3, JP.
  dropdown->onValueChanged.AddListener(
      [](int option) {
        if (LanguageManager* manager = LanguageManager::Instance())
          manager->SetLanguage(static_cast<LanguageType>(option + 1));
      },
      Life());
  MessageCenter::AddMsgListener(LanguageManager::ChangedMessage,
                                {this, &LanguageDropdown::OnLanguageChanged});
  Refresh();
}

void LanguageDropdown::OnDestroy() {
  MessageCenter::RemoveMsgListener(LanguageManager::ChangedMessage,
                                   {this, &LanguageDropdown::OnLanguageChanged});
}

void LanguageDropdown::OnLanguageChanged(const MessageEntity*) { Refresh(); }

void LanguageDropdown::Refresh() {
  Dropdown* dropdown = node()->GetComponent<Dropdown>();
  LanguageManager* manager = LanguageManager::Instance();
  if (!dropdown || !manager) return;
  // Reading the language first brings a stored choice into the lookups below.
  const int current = static_cast<int>(manager->LanguageType());
  dropdown->options.clear();
  // Each language under its own name, so a player finds theirs whatever the list is shown in.
  for (std::size_t i = 0; i < Labels.size(); ++i)
    dropdown->options.push_back(
        manager->TextIn(Labels[i], static_cast<bs::LanguageType>(static_cast<int>(i) + 1)));
  // Undoes the + 1 from Start. A notification here would call SetLanguage, whose message leads
  // straight back to Refresh.
  dropdown->SetValueWithoutNotify(current - 1);
  dropdown->RefreshShownValue();
}

}  // namespace bs
