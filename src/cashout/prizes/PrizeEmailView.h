#pragma once

#include <vector>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

class Button;
class InputField;
class Properties;

// The delivery address form of a prize order ("iPhone12/PrizeEmailView" on "InfoLayer"): one
// field per address line, filled with the stored answers. Saving with a field left empty marks
// the first empty one; with every field filled the answers are stored, the order is requested
// and the form closes. Enter in a field goes on to the next one, in the last it saves; Tab goes
// to the next field.
//
// Arguments: int index (the order). Stable names: the fields "PrizeField0" onwards (child 3 of
// each is its missing mark), "PrizeSaveButton", "PrizeEmailCloseButton".
class PrizeEmailView : public UIBaseView {
 public:
  static constexpr double kPopSeconds = 0.5;
  static constexpr float kPopFrom = 0.5f;
  // The missing mark's place among a field's children.
  static constexpr std::size_t kMarkChild = 3;

  int itemIndex = 0;
  std::vector<InputField*> inputFields;
  Button* closeBtn = nullptr;
  Button* saveBtn = nullptr;
  Node* bg = nullptr;

  void UI_OnEnable(const WindowArgs& obj) override;
  // The stored answers in their fields, no marks.
  void Init();
  virtual void SaveBtnEvent();

  // Shows the missing mark of field `k` alone; -1 hides them all.
  void ShowMissing(int k);

  // Template properties: "inputFields" (list of node paths, in form order), "closeBtn",
  // "saveBtn", "bg" (node paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<NodeRef> fieldRefs_;
  NodeRef closeRef_, saveRef_, bgRef_;
  Vec3Tween pop_;
};

}  // namespace bs
