#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Node.h"

namespace bs {

class DrawListCache;
class Physics;
class Scheduler;
class TweenManager;

// One scene: the node tree and the per-frame order of work. A frame is always:
// input -> component Updates -> late updates -> timers and routines -> tweens -> physics ->
// deferred destroys. The world owns the scheduler, the tweens and the physics and runs them in
// their phases; the other phases are hooks for the systems plugged in from outside (input, late
// updates).
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Node* root() const { return root_.get(); }
  // A never-active holding node: templates are built here, then moved to their parent so that
  // every Awake sees the whole tree.
  Node* staging() const { return staging_; }
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // "A/B/C" from the root, or "//Name/rest" (first node named Name, depth-first, then the rest).
  Node* Find(std::string_view path) const;

  // Runs one frame of dt seconds (before time scale).
  void Step(double dt);
  uint64_t frameCount() const { return frameCount_; }

  // Runs the deferred destroys now (also the last phase of every frame).
  void FlushDestroys();
  // Destroys every node now, running OnDisable/OnDestroy; the world stays usable.
  void Clear();

  // Extra phases plugged in by the engine's managers, in frame order.
  enum class Phase { Input, LateUpdate, Timers, Tweens, Physics };
  void SetPhase(Phase phase, std::function<void(double scaledDt, double unscaledDt)> fn);
  float timeScale() const { return timeScale_; }
  Scheduler& scheduler() const { return *scheduler_; }
  TweenManager& tweens() const { return *tweens_; }
  Physics& physics() const { return *physics_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // The draw list, built once and reused until the tree changes (input raycasts read it; the
  // renderer rebuilds it for each frame it draws).
  DrawListCache& drawList() const { return *drawList_; }

 private:
  friend class Node;
  friend class Component;

  void RegisterForUpdate(Component* c);
  void UnregisterForUpdate(Component* c);
  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);
  void RunUpdates();
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* component);

  uint64_t treeVersion_ = 0;
  // Declared before the tree, so they outlive it: OnDestroy hooks may still cancel entries.
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<DrawListCache> drawList_;
  std::unique_ptr<Node> root_;
  Node* staging_ = nullptr;
  std::vector<Component*> updatables_;
  std::vector<Component*> pendingUpdatables_;
  bool updatablesDirty_ = false;
  std::vector<NodeRef> pendingNodeDestroys_;
  std::vector<std::pair<Component*, LifetimeRef>> pendingComponentDestroys_;
  std::function<void(double, double)> phases_[5];
  uint64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
};

}  // namespace bs
