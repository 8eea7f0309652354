#include "platform/engine/InputField.h"

#include <string_view>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"

namespace bs {
namespace {

// Decodes one UTF-8 sequence at `i`; malformed bytes come out as U+FFFD one at a time.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return c;
  }
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t CountCodePoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    NextCodePoint(s, i);
    ++n;
  }
  return n;
}

bool IsAsciiAlnum(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

void InputField::SetText(std::string text, bool sendCallback) {
  if (text == text_) return;
  text_ = std::move(text);
  RefreshVisuals();
  if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  if (Input* input = Input::Of(world()); input && input->selected() != node())
    input->SetSelected(node());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (Input* input = Input::Of(world()); input && input->selected() == node())
    input->SetSelected(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

// Typing follows the content type: an email takes the characters an address may hold, an integer
// digits and a leading minus.
bool InputField::Accepts(char32_t c, size_t position) const {
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType) {
    case ContentType::Standard:
      return true;
    case ContentType::Integer:
      return (c >= '0' && c <= '9') || (c == '-' && position == 0);
    case ContentType::Email: {
      if (IsAsciiAlnum(c)) return true;
      if (c == '@') return position > 0 && text_.find('@') == std::string::npos;
      if (c == '.') return position > 0 && text_.back() != '.' && text_.back() != '@';
      return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
    }
  }
  return false;
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return;
  std::string before = text_;
  size_t count = CountCodePoints(text_);
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(cp, count)) continue;
    AppendUtf8(text_, cp);
    ++count;
  }
  if (text_ != before) {
    RefreshVisuals();
    onValueChanged.Invoke(text_);
  }
}

void InputField::OnKey(Key key) {
  if (!focused_) return;
  if (key == Key::Backspace && !text_.empty()) {
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) >> 6) == 0x2) --end;
    text_.erase(end);
    RefreshVisuals();
    onValueChanged.Invoke(text_);
  } else if (key == Key::Enter) {
    DeactivateInputField();
  }
}

void InputField::RefreshVisuals() {
  if (Node* n = textComponent.Get())
    if (auto* t = n->GetComponent<Text>()) {
      t->text = text_;
      t->richText = false;  // what the player types is shown as typed
    }
  if (Node* p = placeholder.Get()) p->SetActive(text_.empty());
}

void InputField::Awake() { RefreshVisuals(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Configure(Properties& p) {
  Selectable::Configure(p);
  p.Get("text", text_);
  p.Get("characterLimit", characterLimit);
  p.GetEnum("contentType", contentType,
            {{"Standard", ContentType::Standard},
             {"Email", ContentType::Email},
             {"Integer", ContentType::Integer}});
  if (p.Get("textComponent", textComponent) && !textComponent.Get()->GetComponent<Text>())
    p.Fail("textComponent", "names a node without a Text");
  p.Get("placeholder", placeholder);
}

}  // namespace bs
