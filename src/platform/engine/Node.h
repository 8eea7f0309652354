#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Lifetime.h"
#include "platform/engine/Math.h"

namespace bs {

class World;

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const;
};

// A scene-graph node. A parent owns its children; nodes are destroyed at the end of the frame.
// Positions are in canvas units (origin at the parent's pivot, y up); rotation is Euler degrees.
class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node();

  // Creates a child at the end of this node's children.
  Node* CreateChild(std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  World* world() const { return world_; }
  LifetimeRef Life() const { return life_.Ref(); }

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  void Destroy();
  bool IsDestroying() const { return destroying_; }

  // Hierarchy.
  Node* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Moves this node under another parent (at the end); keeps the world position if asked.
  void SetParent(Node* parent, bool worldPositionStays = false);
  bool IsChildOf(const Node* ancestor) const;
  // Resolves "A/B/C" relative to this node; nullptr when a step is missing.
  Node* Find(std::string_view path) const;
  // First descendant (depth-first, this node excluded) with the given name.
  Node* FindDeep(std::string_view name, bool includeInactive = true) const;
  // Path from the root of the world ("Canvas/Frame/Image").
  std::string Path() const;

  // Transform.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
  }
  void SetLocalPosition(float x, float y) {
    localPosition_ = {x, y, localPosition_.z};
    Changed();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    Changed();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
  }
  void SetLocalScale(float s) {
    localScale_ = {s, s, s};
    Changed();
  }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) {
    size_ = size;
    Changed();
  }
  // Pivot in 0..1 of the rect, (0.5, 0.5) is the centre.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    Changed();
  }

  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Vec2 LocalToWorld(Vec2 p) const { return WorldMatrix().Apply(p); }
  Vec2 WorldToLocal(Vec2 p) const { return WorldMatrix().Inverse().Apply(p); }
  // The rect in local coordinates (pivot at the origin).
  Rect LocalRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
  // Whether a world point falls inside the node's rect.
  bool ContainsWorldPoint(Vec2 p) const { return LocalRect().Contains(WorldToLocal(p)); }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether a component of that kind is on the node (destroyed ones may still count until the
  // end of the frame): lets per-frame walks skip the nodes without one.
  bool HasComponentKind(ComponentKind kind) const { return (componentKinds_ & kind) != 0; }

  // Counts every change to the tree that drawing or hit-testing depends on (structure, activity,
  // transforms, rects, components): equal values mean nothing of that kind changed.
  uint64_t treeVersion() const { return *treeVersion_; }

 private:
  friend class World;
  friend class Component;
  Node(World* world, std::string name);

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  void Activate();    // became active in hierarchy
  void Deactivate();  // stopped being active in hierarchy
  void RunDestroyHooks();
  void MarkDestroying();
  void Changed() { ++*treeVersion_; }
  void RefreshComponentKinds();

  World* world_;
  uint64_t* treeVersion_;
  std::string name_;
  Lifetime life_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  uint8_t componentKinds_ = 0;
};

// A weak reference to a node: Get() is nullptr once the node is gone.
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node) : node_(node), life_(node ? node->Life() : LifetimeRef{}) {}
  Node* Get() const { return node_ && life_.Alive() ? node_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  Node* node_ = nullptr;
  LifetimeRef life_;
};

}  // namespace bs
