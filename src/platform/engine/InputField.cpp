#include "platform/engine/InputField.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/engine/Canvas.h"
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

// The start of the character that ends at `i` (i > 0).
size_t PreviousBoundary(std::string_view s, size_t i) {
  size_t j = i - 1;
  while (j > 0 && (static_cast<unsigned char>(s[j]) >> 6) == 0x2) --j;
  return j;
}

// The end of the character that starts at `i` (i < size).
size_t NextBoundary(std::string_view s, size_t i) {
  NextCodePoint(s, i);
  return i;
}

bool IsAsciiAlnum(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

void InputField::SetText(std::string text, bool sendCallback) {
  if (text == text_) return;
  text_ = std::move(text);
  caret_ = text_.size();
  RefreshVisuals();
  if (sendCallback) onValueChanged.Invoke(text_);
}

std::string InputField::DisplayText() const {
  if (composition_.empty()) return text_;
  std::string shown = text_;
  shown.insert(caret_, composition_);
  return shown;
}

bool InputField::caretVisible() const {
  return focused_ && std::fmod(blink_, kCaretBlinkSeconds) < kCaretBlinkSeconds / 2;
}

void InputField::ActivateInputField() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  caret_ = text_.size();
  blink_ = 0;
  if (Input* input = Input::Of(world()); input && input->selected() != node())
    input->SetSelected(node());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  // An uncommitted composition goes with the focus, as the input method drops it too.
  composition_.clear();
  compositionCursor_ = 0;
  RefreshVisuals();
  if (Input* input = Input::Of(world()); input && input->selected() == node())
    input->SetSelected(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

// Typing follows the content type: an email takes the characters an address may hold (one @,
// no dot at the start, next to another dot or next to the @), an integer digits and a leading
// minus.
bool InputField::Accepts(char32_t c) const {
  if (c < 0x20 || c == 0x7F) return false;
  const char before = caret_ > 0 ? text_[caret_ - 1] : '\0';
  const char after = caret_ < text_.size() ? text_[caret_] : '\0';
  switch (contentType) {
    case ContentType::Standard:
      return true;
    case ContentType::Integer:
      return (c >= '0' && c <= '9') || (c == '-' && caret_ == 0 && after != '-');
    case ContentType::Email: {
      if (IsAsciiAlnum(c)) return true;
      if (c == '@') return caret_ > 0 && text_.find('@') == std::string::npos;
      if (c == '.')
        return caret_ > 0 && before != '.' && before != '@' && after != '.' && after != '@';
      return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
    }
  }
  return false;
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return;
  // Committed text replaces the composition it came from.
  const bool composing = !composition_.empty();
  composition_.clear();
  compositionCursor_ = 0;
  const std::string before = text_;
  size_t count = CountCodePoints(text_);
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(cp)) continue;
    std::string bytes;
    AppendUtf8(bytes, cp);
    text_.insert(caret_, bytes);
    caret_ += bytes.size();
    ++count;
  }
  if (text_ != before) {
    Edited();
  } else if (composing) {
    RefreshVisuals();
  }
}

void InputField::OnComposition(std::string_view utf8, int cursor) {
  if (!focused_) return;
  composition_ = utf8;
  compositionCursor_ = 0;
  for (int k = 0; k < cursor && compositionCursor_ < composition_.size(); ++k)
    compositionCursor_ = NextBoundary(composition_, compositionCursor_);
  blink_ = 0;
  RefreshVisuals();
}

void InputField::OnKey(Key key) {
  // While an input method composes, the editing keys are its own.
  if (!focused_ || !composition_.empty()) return;
  switch (key) {
    case Key::Backspace:
      if (caret_ > 0) {
        const size_t from = PreviousBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        Edited();
      }
      break;
    case Key::Delete:
      if (caret_ < text_.size()) {
        text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
        Edited();
      }
      break;
    case Key::Left:
      if (caret_ > 0) MoveCaret(PreviousBoundary(text_, caret_));
      break;
    case Key::Right:
      if (caret_ < text_.size()) MoveCaret(NextBoundary(text_, caret_));
      break;
    case Key::Home:
      MoveCaret(0);
      break;
    case Key::End:
      MoveCaret(text_.size());
      break;
    case Key::Enter: {
      // A copy: a submit listener may change the text or close the field's window.
      const std::string submitted = text_;
      DeactivateInputField();
      onSubmit.Invoke(submitted);
      break;
    }
    case Key::Tab:
      FocusNextField();
      break;
    default:
      break;
  }
}

void InputField::Edited() {
  blink_ = 0;
  RefreshVisuals();
  onValueChanged.Invoke(text_);
}

void InputField::MoveCaret(size_t position) {
  caret_ = position;
  blink_ = 0;
}

// The fields of one window share its canvas; Tab goes round them in tree order, past the ones a
// player could not focus.
void InputField::FocusNextField() {
  Node* scope = node();
  while (scope->parent() && !scope->GetComponent<Canvas>()) scope = scope->parent();
  std::vector<InputField*> fields;
  scope->GetComponentsInChildren(fields);
  std::erase_if(fields, [this](InputField* f) {
    return f != this && (!f->IsActiveAndEnabled() || !f->IsInteractable());
  });
  auto self = std::find(fields.begin(), fields.end(), this);
  if (self == fields.end() || fields.size() < 2) return;
  InputField* next = std::next(self) == fields.end() ? fields.front() : *std::next(self);
  next->ActivateInputField();
}

void InputField::RefreshVisuals() {
  const std::string shown = DisplayText();
  if (Node* n = textComponent.Get())
    if (auto* t = n->GetComponent<Text>()) {
      t->text = shown;
      t->richText = false;  // what the player types is shown as typed
      t->wrap = false;      // one line; the renderer scrolls it to keep the caret in view
    }
  if (Node* p = placeholder.Get()) p->SetActive(shown.empty());
}

void InputField::Awake() { RefreshVisuals(); }

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (Input* input = Input::Of(world())) blink_ += input->unscaledDeltaTime();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Configure(Properties& p) {
  Selectable::Configure(p);
  p.Get("text", text_);
  caret_ = text_.size();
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
