/*
 * Animates a panel's content on opening and closing. OnEnable scales it up; Close, wired to the
 * button in Awake, scales it down and then deactivates the panel, or does so at once when there is
 * no _all.
 */
#include "framework/UITemplate.h"

#include "framework/MusicUtil.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/NodeTweens.h"

namespace bs {

void UITemplate::Configure(Properties& p) {
  p.Get("all", _all);
  p.Get("colseBtn", _colseBtn);
}

void UITemplate::Awake() {
  if (Node* close = _colseBtn.Get())
    if (auto* button = close->GetComponent<Button>())
      button->onClick.AddListener([this] { Close(); }, Life());
}

void UITemplate::OnEnable() {
  Node* all = _all.Get();
  if (!all) return;
  all->SetLocalScale(0.5f);
  DoScale(all, 1.0f, kSeconds)->SetEase(Ease::InOutBack);
}

void UITemplate::Close() {
  if (MusicUtil* music = MusicUtil::Instance()) music->PlayEffectMusic(kCloseSound, false);
  Node* all = _all.Get();
  if (!all) {
    node()->SetActive(false);
    return;
  }
  // Hiding waits for the end of the shrink, which would otherwise not be seen; the panel may be
  // destroyed meanwhile, hence the reference.
  DoScale(all, 0.5f, kSeconds)->SetEase(Ease::InOutBack).OnComplete([panel = NodeRef(node())] {
    if (Node* p = panel.Get()) p->SetActive(false);
  });
}

BS_REGISTER_COMPONENT(UITemplate)

}  // namespace bs
