#pragma once

#include <vector>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Properties;

// The developer test panel ("PlugView" on "TopLayer"): 21 buttons that raise reward popups with
// test events and push counters forward. It only opens in developer mode (see DeveloperMode).
class PlugView : public UIBaseView {
 public:
  static constexpr int kButtonCount = 21;

  Button* closeBtn = nullptr;
  std::vector<Button*> buttons;

  // What button `index` does; out-of-range indices do nothing.
  static void RunAction(int index);

  // Template properties: "closeBtn" and "buttons" (node paths from this node, 21 of them).
  void Configure(Properties& p);

 protected:
  void Awake() override;

 private:
  NodeRef closeRef_;
  std::vector<NodeRef> buttonRefs_;
};

}  // namespace bs
