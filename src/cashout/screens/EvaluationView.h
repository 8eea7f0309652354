#pragma once

#include <vector>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Properties;

// The rating view ("EvaluationView" on "TipLayer"): five stars and a confirm button. Four or five
// stars send the player to the store page; fewer just close the view, and so does the close button.
//
// No arguments. Stable names: "EvaluationView", "Star0".."Star4", "EvaluationConfirm",
// "EvaluationClose".
class EvaluationView : public UIBaseView {
 public:
  // Each star's first child is its lit image.
  std::vector<Button*> starBtns;
  Button* confirmBtn = nullptr;
  Button* closeBtn = nullptr;
  int starCount = 0;

  // Stars 0..index lit, the rest dark; starCount becomes index + 1.
  void SelectStar(int index);

  // Template properties: "starBtns" (list of node paths), "confirmBtn", "closeBtn" (node paths).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<NodeRef> starRefs_;
  NodeRef confirmRef_, closeRef_;
};

}  // namespace bs
