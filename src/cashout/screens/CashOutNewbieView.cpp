#include "cashout/screens/CashOutNewbieView.h"

#include "cashout/core/DataManager.h"
#include "cashout/screens/WalletBtn.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutNewbieView)

void CashOutNewbieView::Configure(Properties& p) { p.Get("btn", btnRef_); }

void CashOutNewbieView::Awake() { btn = btnRef_.Get(); }

void CashOutNewbieView::OnEnable() {
  if (!isCreate) isCreate = true;
  // The first frame decides whether the wallet can be seen; until then nothing shows.
  shown_ = false;
  if (btn) btn->SetActive(false);
}

void CashOutNewbieView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  // The wallet reports its place in the game screen's coordinates, which are this full-screen
  // window's too.
  if (btn) btn->SetLocalPosition(cashout::DataManager::Instance()->P1Pos());
}

void CashOutNewbieView::Update() {
  const Input* input = Input::Of(node()->world());
  if (!btn || !input) return;
  // A press made with the hint in view dismisses it; the press itself goes on to what is under it.
  if (shown_ && input->GetPointerDown()) {
    node()->SetActive(false);
    return;
  }
  // Whatever covers the wallet hides the pointer at it until it is gone again.
  shown_ = WalletUncovered(*input);
  btn->SetActive(shown_);
}

bool CashOutNewbieView::WalletUncovered(const Input& input) const {
  const Rect r = btn->LocalRect();
  const Vec2 wallet = btn->LocalToWorld({r.x + r.w / 2, r.y + r.h / 2});
  for (const Node* hit = input.Raycast(wallet); hit; hit = hit->parent())
    if (const auto* button = hit->GetComponent<WalletBtn>()) return button->walletName == "PayPal";
  return false;
}

}  // namespace bs
