/*
 * Advances the scene frame by frame and keeps the lists behind it: components that want Update,
 * and nodes and components waiting to be destroyed. A newly registered component joins at the next
 * update pass, while an unregistered one leaves a null slot that is swept out later. Queued
 * destroys are carried out at the end of Step, or sooner when FlushDestroys or Clear is called.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/DrawList.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TweenManager.h"

namespace bs {

World::World()
    : scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<Physics>()),
      drawList_(std::make_unique<DrawListCache>(*this)),
      root_(new Node(this, "")) {
  // The root has no parent to take its active state from, so it is set by hand, before the first
  // child is created.
  root_->activeInHierarchy_ = true;
  staging_ = root_->CreateChild("__staging");
  staging_->SetActive(false);
}

// Clear spares the root and the staging node, so their hooks run here, in the body, while every
// member still exists. Afterwards the members declared below root_ are destroyed before the tree
// is.
World::~World() {
  Clear();
  root_->RunDestroyHooks();
}

Node* World::CreateNode(std::string name, Node* parent) {
  return (parent ? parent : root_.get())->CreateChild(std::move(name));
}

Node* World::Find(std::string_view path) const {
  if (path.starts_with("//")) {
    path.remove_prefix(2);
    size_t slash = path.find('/');
    // For "//Shop/List/Item" this finds Shop at any depth, then resolves "List/Item" from it.
    // Without a slash the whole rest is the name.
    Node* first = root_->FindDeep(path.substr(0, slash));
    if (!first || slash == std::string_view::npos) return first;
    return first->Find(path.substr(slash + 1));
  }
  return root_->Find(path);
}

void World::SetPhase(Phase phase, std::function<void(double, double)> fn) {
  phases_[static_cast<int>(phase)] = std::move(fn);
}

void World::Step(double dt) {
  ++frameCount_;
  scheduler_->BeginFrame();
  // With a time scale of 0.5, a dt of 0.02 gives 0.01 scaled. Physics gets only the scaled time;
  // the timers, the tweens and the hooks get both.
  double scaled = dt * timeScale_;
  auto run = [&](Phase p) {
    if (auto& fn = phases_[static_cast<int>(p)]) fn(scaled, dt);
  };
  run(Phase::Input);
  RunUpdates();
  run(Phase::LateUpdate);
  scheduler_->Tick(scaled, dt);
  run(Phase::Timers);
  tweens_->Tick(scaled, dt);
  run(Phase::Tweens);
  physics_->Step(scaled);
  run(Phase::Physics);
  FlushDestroys();
}

void World::RegisterForUpdate(Component* c) {
  if (c->registered_) return;
  c->registered_ = true;
  pendingUpdatables_.push_back(c);
}

void World::UnregisterForUpdate(Component* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  for (auto& list : {&updatables_, &pendingUpdatables_}) {
    auto it = std::find(list->begin(), list->end(), c);
    // Nulled rather than erased, because RunUpdates may be walking the list by index and an erase
    // would shift the components behind it.
    if (it != list->end()) *it = nullptr;
  }
  updatablesDirty_ = true;
}

void World::RunUpdates() {
  // What registers during this pass waits for the next one.
  updatables_.insert(updatables_.end(), pendingUpdatables_.begin(), pendingUpdatables_.end());
  pendingUpdatables_.clear();
  const size_t count = updatables_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updatables_[i];
    if (!c || !c->IsActiveAndEnabled() || c->node_->destroying_) continue;
    // Start runs once, right before the first Update, so a component that is inactive at first
    // gets it in the pass where it becomes active. Start may also disable or unregister the
    // component; the slot is checked before c is touched again.
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (!updatables_[i] || !c->IsActiveAndEnabled()) continue;
    }
    c->Update();
  }
  if (updatablesDirty_) {
    std::erase(updatables_, nullptr);
    std::erase(pendingUpdatables_, nullptr);
    updatablesDirty_ = false;
  }
}

void World::QueueDestroy(Node* node) { pendingNodeDestroys_.emplace_back(node); }

void World::QueueDestroy(Component* component) {
  // The life reference lets the flush skip a component queued twice or already gone with its node.
  pendingComponentDestroys_.emplace_back(component, component->Life());
}

void World::FlushDestroys() {
  // Hooks may destroy more; keep going until nothing is pending.
  while (!pendingNodeDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Each queue is moved to a local first, since a hook may queue more while the loop runs; those
    // wait for the next round.
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& [c, life] : components)
      if (life.Alive()) DestroyComponentNow(c);
    auto nodes = std::move(pendingNodeDestroys_);
    pendingNodeDestroys_.clear();
    for (auto& ref : nodes)
      if (Node* n = ref.Get()) DestroyNodeNow(n);
  }
  if (updatablesDirty_) {
    std::erase(updatables_, nullptr);
    std::erase(pendingUpdatables_, nullptr);
    updatablesDirty_ = false;
  }
}

// OnDisable runs only after an OnEnable and OnDestroy only after an Awake. Each flag is cleared
// before its hook, so a nested call does not run the hook twice. The node is read at the start
// because the erase frees c.
void World::DestroyComponentNow(Component* c) {
  Node* node = c->node_;
  UnregisterForUpdate(c);
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  c->life_.End();
  auto& list = node->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  node->RefreshComponentKinds();
}

void World::DestroyNodeNow(Node* node) {
  Node* parent = node->parent_;
  // The root has no parent and so cannot be destroyed this way.
  if (!parent) return;
  node->RunDestroyHooks();
  // Looked up after the hooks, which may have changed the parent's children. The erase frees the
  // node with its subtree.
  auto& s = parent->children_;
  auto it = std::find_if(s.begin(), s.end(), [node](auto& p) { return p.get() == node; });
  if (it != s.end()) s.erase(it);
  ++treeVersion_;
}

void World::Clear() {
  for (auto& child : root_->children_)
    if (child.get() != staging_) child->Destroy();
  // The staging node stays, but what is being built under it goes too.
  for (auto& child : staging_->children_) child->Destroy();
  FlushDestroys();
}

}  // namespace bs
