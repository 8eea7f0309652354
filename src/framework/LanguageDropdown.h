#pragma once

#include <array>
#include <string_view>

#include "framework/MessageEntity.h"
#include "platform/engine/Component.h"

namespace bs {

// The language list of the settings panel: sits on a node with a Dropdown, offers the 19
// languages (option i is LanguageType i + 1), shows the current one and switches on a choice.
class LanguageDropdown : public Component {
 public:
  // The label of each option, in LanguageType order from En; each is also the key of the row that
  // names the language in every language, and an option shows its own language's cell of it.
  static constexpr std::array<std::string_view, 19> Labels = {
      "English", "葡葡萄牙", "日本",   "泰国", "俄语",  "My",         "越南",
      "Ar",      "Tr",       "菲律宾", "CN",   "德国",  "印度尼西亚", "西班牙",
      "法国",    "台灣",     "韩国",   "巴西", "墨西哥"};

  // Fills the options again and selects the current language.
  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLanguageChanged(const MessageEntity* entity);
};

}  // namespace bs
