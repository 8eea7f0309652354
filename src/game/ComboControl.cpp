/*
 * Shows one badge per call and recycles it. CreatCombo takes a badge from the idle list or builds
 * one, gives it a sprite and a random place, and shrinks it away; when the tween completes, the
 * badge goes back to the list for a later call.
 */
#include "game/ComboControl.h"

#include <algorithm>
#include <string>

#include "game/AssetsConfig.h"
#include "game/GameManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Resources.h"

namespace bs {

BS_REGISTER_COMPONENT(ComboControl)

void ComboControl::Configure(Properties& p) { p.Get("_comboParent", _comboParent); }

Node* ComboControl::ComboParent() const {
  Node* parent = _comboParent.Get();
  return parent ? parent : node();
}

Node* ComboControl::TakeBadge() {
  while (!DownEffectList.empty()) {
    Node* badge = DownEffectList.front().Get();
    DownEffectList.erase(DownEffectList.begin());
    // The node behind this reference is gone; its entry has already left the list, so the search
    // moves on.
    if (!badge) continue;
    badge->SetActive(true);
    return badge;
  }
  bs::AssetsConfig* assets =
      GameManager::instance ? GameManager::instance->AssetsConfig() : nullptr;
  if (!assets) return nullptr;
  return Resources::Instantiate(assets->_comboPrefab, ComboParent());
}

void ComboControl::ReturnBadge(Node* badge) {
  badge->SetActive(false);
  badge->SetLocalPosition(Vec3{});
  badge->SetLocalEulerAngles(Vec3{});
  // The tween left the scale at 0; without this reset a reused badge would stay invisible.
  badge->SetLocalScale(1.0f);
  DownEffectList.emplace_back(badge);
}

void ComboControl::CreatCombo(int _num) {
  // A count of 9 becomes 5, so the sprite is looked up under "5".
  const int k = std::clamp(_num, 2, 5);
  Node* badge = TakeBadge();
  if (!badge) return;
  bs::AssetsConfig* assets = GameManager::instance->AssetsConfig();
  if (badge->childCount() > 0)
    if (auto* image = badge->child(0)->GetComponent<Image>()) {
      auto sprite = assets->_comboSpriteDic.find(std::to_string(k));
      if (sprite != assets->_comboSpriteDic.end()) image->sprite = sprite->second;
    }
  Random& random = GameManager::Rng();
  badge->SetLocalPosition(Vec3{random.Range(-500.0f, 500.0f), random.Range(-500.0f, 500.0f), 0});
  NodeRef ref(badge);
  // Holds a NodeRef, not the raw pointer, because the badge may be destroyed while it shrinks.
  DoScale(badge, 0.0f, 0.2)->SetEase(Ease::InBack).OnComplete([this, self = Life(), ref] {
    if (!self.Alive()) return;
    if (Node* done = ref.Get()) ReturnBadge(done);
  });
}

}  // namespace bs
