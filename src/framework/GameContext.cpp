/*
 * Keeps the bound services and the scene reloader in function-local statics and decides what
 * survives a scene change. Persistence is a PersistentObject component on a direct child of the
 * world's root: DontDestroyOnLoad adds it, IsPersistent and UnloadScene look for it. UnloadScene
 * works on the bound world and does nothing without one.
 */
#include "framework/GameContext.h"

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace bs {

namespace {

GameContext::Services& Current() {
  static GameContext::Services services;
  return services;
}

std::function<void()>& Reloader() {
  static std::function<void()> reloader;
  return reloader;
}

// Marks a top-level object that survives UnloadScene; it lives and dies with its node.
class PersistentObject final : public Component {};

// Climbs to the ancestor directly under the root: in root > A > B > C, C yields A. The root
// itself, or a node not connected to it, yields nullptr.
Node* TopLevel(Node* node) {
  if (!node || !node->world()) return nullptr;
  const Node* root = node->world()->root();
  if (node == root) return nullptr;
  while (node->parent() && node->parent() != root) node = node->parent();
  return node->parent() == root ? node : nullptr;
}

}  // namespace

GameContext::Services GameContext::Bind(const Services& services) {
  // Copied before the overwrite, so nested Scopes can each restore the binding they replaced.
  Services previous = Current();
  Current() = services;
  return previous;
}

const GameContext::Services& GameContext::Bound() { return Current(); }

Random& GameContext::RandomOrFresh() {
  if (Random* bound = Current().random) return *bound;
  static Random unbound(Random::FreshSeed());
  return unbound;
}

const CanvasMapping& GameContext::mapping() {
  static const CanvasMapping reference = CanvasScaler::MappingFor(
      {0, 0, CanvasScaler::kReferenceWidth, CanvasScaler::kReferenceHeight});
  return Current().mapping ? *Current().mapping : reference;
}

void GameContext::DontDestroyOnLoad(Node* node) {
  Node* top = TopLevel(node);
  if (top && !top->GetComponent<PersistentObject>()) top->AddComponent<PersistentObject>();
}

bool GameContext::IsPersistent(const Node* node) {
  Node* top = TopLevel(const_cast<Node*>(node));
  return top && top->GetComponent<PersistentObject>() != nullptr;
}

int GameContext::UnloadScene() {
  World* w = world();
  if (!w) return 0;
  // Collected first, so no Destroy call runs while the child list is being walked.
  std::vector<Node*> doomed;
  for (const auto& child : w->root()->children()) {
    Node* n = child.get();
    // The staging node must stay because pools build their clones in it; nodes already being
    // destroyed are left out of the count.
    if (n == w->staging() || n->IsDestroying() || n->GetComponent<PersistentObject>()) continue;
    doomed.push_back(n);
  }
  for (Node* n : doomed) n->Destroy();
  return static_cast<int>(doomed.size());
}

bool GameContext::ReloadFirstScene() {
  if (!Reloader()) return false;
  Reloader()();
  return true;
}

std::function<void()> GameContext::SetSceneReloader(std::function<void()> reloader) {
  std::function<void()> previous = std::move(Reloader());
  Reloader() = std::move(reloader);
  return previous;
}

}  // namespace bs
