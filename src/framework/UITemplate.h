#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// Pop-in / pop-out of a simple panel: each time the panel shows, `_all` grows from half size to
// full in 0.3 s; the optional close button plays the button sound, shrinks `_all` back to half
// and then hides the panel.
class UITemplate : public Component {
 public:
  static constexpr double kSeconds = 0.3;
  static constexpr const char* kCloseSound = "DL_Btn";

  // Template properties: "all", "colseBtn" (node paths from this panel).
  void Configure(Properties& p);

  NodeRef _all;
  NodeRef _colseBtn;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Close();
};

}  // namespace bs
