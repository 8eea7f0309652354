#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Node.h"
#include "platform/engine/Selectable.h"

namespace bs {

// A choice from a list of texts. A click opens the list: a node "Dropdown List" that the
// dropdown builds below itself (on its own canvas above everything), with one row per option
// named "Item <index>: <text>"; a full-screen "Blocker" behind it closes the list on a press
// outside. Picking a row sets the value and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  Event<int> onValueChanged;
  std::vector<std::string> options;
  NodeRef captionText;  // Text showing the chosen option

  // Look of the list it builds.
  float itemHeight = 0;  // 0 = the dropdown's own height
  float fontSize = 40;
  Color listColor{1, 1, 1, 1};
  Color itemColor{1, 1, 1, 1};
  Color textColor{0.2f, 0.2f, 0.2f, 1};

  int value() const { return value_; }
  // Clamps to the options; notifies only on a change.
  void SetValue(int value, bool sendCallback = true);
  void SetValueWithoutNotify(int value) { SetValue(value, false); }
  void RefreshShownValue();

  bool isExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  Node* list() const { return list_.Get(); }

  void OnPointerClick(PointerEventData& e) override;

  // Template properties: Selectable's plus "options" [texts], "value", "captionText" (node path),
  // "itemHeight", "fontSize", "listColor", "itemColor", "textColor".
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  int value_ = 0;
  NodeRef list_;
  NodeRef blocker_;
};

}  // namespace bs
