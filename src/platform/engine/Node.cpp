/*
 * Maintains the scene tree and drives component lifecycles from it. Whether a node is active
 * follows from its own flag and its ancestors', and a change runs down the tree, calling Awake
 * before a component's first OnEnable, and OnDisable when activity ends. Destroy only marks and
 * queues a node; RunDestroyHooks does the teardown calls. Structure and activity changes bump a
 * version counter held by the world. World matrices are computed up the parent chain on each call,
 * not cached.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/World.h"

namespace bs {

// A zero determinant, as from a zero scale, gives the all-zero transform, which sends every point
// to the origin instead of dividing by zero. Otherwise the offset is undone through the inverted
// matrix: scale 2 with tx 10 inverts to scale 0.5 with tx -5, taking 30 back to 10.
Affine Affine::Inverse() const {
  float det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace {

// The casts run once when a component is attached; later checks only test the stored bits.
uint8_t KindsOf(const Component& c) {
  uint8_t kinds = 0;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= kGraphicKind;
  if (dynamic_cast<const Canvas*>(&c)) kinds |= kCanvasKind;
  if (dynamic_cast<const CanvasGroup*>(&c)) kinds |= kCanvasGroupKind;
  if (dynamic_cast<const RectMask*>(&c)) kinds |= kRectMaskKind;
  return kinds;
}

}  // namespace

Node::Node(World* world, std::string name)
    : world_(world), treeVersion_(&world->treeVersion_), name_(std::move(name)) {}

Node::~Node() = default;

Node* Node::CreateChild(std::string name) {
  auto child = std::unique_ptr<Node>(new Node(world_, std::move(name)));
  Node* raw = child.get();
  raw->parent_ = this;
  Changed();
  children_.push_back(std::move(child));
  // Set directly because a new node has no components or children whose hooks would need to run.
  raw->activeInHierarchy_ = activeInHierarchy_ && raw->activeSelf_;
  return raw;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Changed();
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// An unchanged result ends the walk, since the descendants' state cannot change either. The new
// state is stored before the hooks run, so they see it.
void Node::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroying_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    Activate();
  } else {
    Deactivate();
  }
}

// A node's own components come before its children. Both loops test activeInHierarchy_ again each
// time because a hook may deactivate the node.
void Node::Activate() {
  // Indices, not iterators: a hook may add components or children.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      world_->RegisterForUpdate(c);
      c->Awake();
    }
    // Awake may have disabled or destroyed the component, or toggled the node and so already
    // triggered OnEnable; the flag prevents a second call.
    if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy_ && !c->destroying_) {
      c->onEnableCalled_ = true;
      c->OnEnable();
    }
  }
  for (size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
    children_[i]->RefreshActive(true);
  }
}

// OnDisable goes only to components that received OnEnable, which keeps the two paired.
void Node::Deactivate() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(false);
}

// The component is stored before its hooks run, so they can find it on the node. On an inactive
// node Awake waits for Activate.
void Node::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->node_ = this;
  c->kinds_ = KindsOf(*c);
  componentKinds_ |= c->kinds_;
  components_.push_back(std::move(component));
  Changed();
  if (activeInHierarchy_) {
    c->awoken_ = true;
    world_->RegisterForUpdate(c);
    c->Awake();
    if (c->enabled_ && !c->onEnableCalled_ && activeInHierarchy_ && !c->destroying_) {
      c->onEnableCalled_ = true;
      c->OnEnable();
    }
  }
}

// A node without a parent is left alone, and repeated calls queue it once.
void Node::Destroy() {
  if (destroying_ || !parent_) return;
  MarkDestroying();
  world_->QueueDestroy(this);
}

void Node::MarkDestroying() {
  destroying_ = true;
  Changed();
}

// Recomputed from all components because two of them may share a bit, so removing one cannot
// simply clear it.
void Node::RefreshComponentKinds() {
  componentKinds_ = 0;
  for (auto& c : components_) componentKinds_ |= c->kinds_;
  Changed();
}

// OnDisable runs over the active subtree first, then OnDestroy from the children up, only for
// components that were awoken. Each lifetime ends after its OnDestroy, so references still resolve
// during that call.
void Node::RunDestroyHooks() {
  activeSelf_ = false;
  if (activeInHierarchy_) {
    activeInHierarchy_ = false;
    Deactivate();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    world_->UnregisterForUpdate(c);
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
    c->life_.End();
  }
  destroying_ = true;
  life_.End();
}

int Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is the final position, clamped to the valid range: moving A to 2 in A B C D gives B C
// A D.
void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == to) return;
  auto moved = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + to, std::move(moved));
  Changed();
}

void Node::SetAsLastSibling() {
  // The count is one past the end; the clamp turns it into the last index.
  SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0);
}
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* p = this; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  // IsChildOf also matches the node itself, so this rejects any move that would form a cycle.
  if (!parent || parent == parent_ || parent->IsChildOf(this) || !parent_) return;
  Vec3 world = WorldPosition();
  auto& s = parent_->children_;
  auto it = std::find_if(s.begin(), s.end(), [this](auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this node.
  std::unique_ptr<Node> self = std::move(*it);
  s.erase(it);
  parent_ = parent;
  parent->children_.push_back(std::move(self));
  Changed();
  if (worldPositionStays) SetWorldPosition(world);
  RefreshActive(parent->activeInHierarchy_);
}

// Empty steps are skipped, so "A//B" equals "A/B" and an empty path returns this node. Each step
// takes the first live match without backtracking to a later sibling of the same name.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part && !ch->destroying_) {
        next = ch.get();
        break;
      }
    cur = next;
  }
  return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view name, bool includeInactive) const {
  for (auto& ch : children_) {
    // Skipping a child skips its whole subtree.
    if (ch->destroying_ || (!includeInactive && !ch->activeSelf_)) continue;
    if (ch->name_ == name) return ch.get();
    if (Node* hit = ch->FindDeep(name, includeInactive)) return hit;
  }
  return nullptr;
}

// The root's own name is left out, and the root's path is empty.
std::string Node::Path() const {
  if (!parent_ || !parent_->parent_) return parent_ ? name_ : std::string{};
  return parent_->Path() + "/" + name_;
}

// Scales, then rotates about z, then translates: with x scale 2 and 90 degrees, (1, 0) lands at
// (0, 2) plus the position.
Affine Node::LocalMatrix() const {
  float rad = localEuler_.z * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
          cs * localScale_.y, localPosition_.x,   localPosition_.y};
}

Affine Node::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Node::WorldPosition() const {
  Vec2 p = parent_ ? parent_->WorldMatrix().Apply(localPosition_.xy()) : localPosition_.xy();
  return {p.x, p.y, localPosition_.z};
}

void Node::SetWorldPosition(Vec3 p) {
  // The local position lives in the parent's space, so the parent's matrix is inverted, not this
  // node's; z passes through unchanged.
  Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply(p.xy()) : p.xy();
  localPosition_ = {local.x, local.y, p.z};
}

}  // namespace bs
