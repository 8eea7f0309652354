#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Selectable.h"

namespace bs {

// A one-line text entry. A click focuses it; while focused it takes text, Backspace and Enter
// from Input. `textComponent` (a Text) shows the text, `placeholder` is shown while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
 public:
  enum class ContentType { Standard, Email, Integer };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;  // focus lost or Enter
  NodeRef textComponent;
  NodeRef placeholder;
  int characterLimit = 0;  // in characters (code points); 0 = none
  ContentType contentType = ContentType::Standard;

  const std::string& text() const { return text_; }
  // Sets the text as given (limit and content type apply to typing, as they would to a paste);
  // notifies onValueChanged when it changes.
  void SetText(std::string text, bool sendCallback = true);
  bool isFocused() const { return focused_; }
  void ActivateInputField();    // focus
  void DeactivateInputField();  // end edit

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnKey(Key key) override;

  // Template properties: Selectable's plus "text", "characterLimit", "contentType"
  // (Standard|Email|Integer), "textComponent", "placeholder" (node paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  bool Accepts(char32_t c, size_t position) const;
  void RefreshVisuals();

  std::string text_;
  bool focused_ = false;
};

}  // namespace bs
