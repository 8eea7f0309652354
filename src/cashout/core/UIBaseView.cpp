/*
 * Shows a reward window by handing over its arguments before activating its node.
 */
#include "cashout/core/UIBaseView.h"

#include "platform/engine/Node.h"

namespace bs {

void UIBaseView::UI_OnEnable(const WindowArgs&) {}

void UIBaseView::Open(const WindowArgs& obj) {
  UI_OnEnable(obj);
  node()->SetActive(true);
}

}  // namespace bs
