#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Selectable.h"

namespace bs {

// A one-line text entry. A click focuses it (the caret goes to the end); while focused it takes
// text and keys from Input: typed or pasted text goes in at the caret, Backspace and Delete
// remove one character (code point) before or after it, Left/Right/Home/End move it, Enter ends
// the edit and submits, Tab moves the keyboard to the next field of the same canvas. An input
// method's composition shows at the caret until it is committed. `textComponent` (a Text) shows
// the text, `placeholder` is shown while nothing is.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
 public:
  enum class ContentType { Standard, Email, Integer };
  // One blink of the caret: shown for the first half, hidden for the second. Any edit or caret
  // move starts a new blink, so the caret shows while the player types.
  static constexpr double kCaretBlinkSeconds = 1.0;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;  // focus lost or Enter
  Event<const std::string&> onSubmit;   // Enter, after the edit ended
  NodeRef textComponent;
  NodeRef placeholder;
  int characterLimit = 0;  // in characters (code points); 0 = none
  ContentType contentType = ContentType::Standard;

  const std::string& text() const { return text_; }
  // Sets the text as given (limit and content type apply to typing, as they would to a paste)
  // and puts the caret at its end; notifies onValueChanged when it changes.
  void SetText(std::string text, bool sendCallback = true);
  bool isFocused() const { return focused_; }
  void ActivateInputField();    // focus
  void DeactivateInputField();  // end edit

  // The caret, a byte offset into text() at a character boundary.
  size_t caretPosition() const { return caret_; }
  // The input method's uncommitted text ("" when none).
  const std::string& composition() const { return composition_; }
  // What the text component shows: the text with the composition at the caret.
  std::string DisplayText() const;
  // Byte offset of the caret within DisplayText() (inside the composition while there is one).
  size_t DisplayCaret() const { return caret_ + compositionCursor_; }
  // Whether the caret is drawn now: focused and in the shown half of its blink.
  bool caretVisible() const;

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnComposition(std::string_view utf8, int cursor) override;
  void OnKey(Key key) override;

  // Template properties: Selectable's plus "text", "characterLimit", "contentType"
  // (Standard|Email|Integer), "textComponent", "placeholder" (node paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  // Whether `c` may go in at the caret.
  bool Accepts(char32_t c) const;
  void Edited();  // the text changed: show it, restart the blink, notify
  void MoveCaret(size_t position);
  void FocusNextField();
  void RefreshVisuals();

  std::string text_;
  size_t caret_ = 0;
  std::string composition_;
  size_t compositionCursor_ = 0;  // bytes into composition_
  bool focused_ = false;
  double blink_ = 0;  // seconds since the blink started
};

}  // namespace bs
