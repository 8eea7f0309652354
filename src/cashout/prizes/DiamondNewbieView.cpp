/*
 * Moves its copy of a button over the original at each showing, looking the original up by name in
 * the world.
 */
#include "cashout/prizes/DiamondNewbieView.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(DiamondNewbieView)

void DiamondNewbieView::Configure(Properties& p) { p.Get("btn", btnRef_); }

void DiamondNewbieView::Awake() { btn = btnRef_.Get(); }

void DiamondNewbieView::OnEnable() {
  if (!isCreate) isCreate = true;
}

void DiamondNewbieView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  if (!btn) return;
  const World* w = node()->world();
  const Node* original = w ? w->Find("//" + std::string(kDiamondButtonName)) : nullptr;
  if (!original) {
    // The copy then keeps the position it already had, and the window still opens.
    Log::Warning("DiamondNewbieView: no \"DiamondButton\" on the screen to point at");
    return;
  }
  // The button sits on the full-screen game canvas, whose coordinates this full-screen window
  // shares.
  btn->SetLocalPosition(original->localPosition());
}

}  // namespace bs
