#pragma once

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// The Diamond hint ("Diamond/DiamondNewbieView" on "TipLayer"), shown once after the first
// Diamond reward: the screen dims around a copy of the game screen's Diamond button, which
// opens the Diamond screen with its first-visit walkthrough. Opened with no arguments.
class DiamondNewbieView : public UIBaseView {
 public:
  static constexpr std::string_view kDiamondButtonName = "DiamondButton";

  // The hint's copy of the Diamond button.
  Node* btn = nullptr;

  // Puts the copy exactly over the game screen's Diamond button.
  void UI_OnEnable(const WindowArgs& obj) override;

  // Template property: "btn" (node path from this node).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  NodeRef btnRef_;
};

}  // namespace bs
