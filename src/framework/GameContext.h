#pragma once

#include <functional>
#include <string>

#include "platform/engine/CanvasScaler.h"

namespace bs {

class Clock;
class Node;
class Random;
class World;

// How the framework reaches the running game: its world, wall clock, random numbers and the
// screen-to-canvas mapping. The composition root binds them once the game exists; tests bind their
// own with a Scope. Anything unbound is absent (nullptr) and the helpers that need it fall back
// to the machine (system time, a freshly seeded generator, the reference canvas).
class GameContext {
 public:
  struct Services {
    World* world = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    const CanvasMapping* mapping = nullptr;
  };

  GameContext() = delete;

  // Returns what was bound before.
  static Services Bind(const Services& services);
  static const Services& Bound();
  static World* world() { return Bound().world; }
  static Clock* clock() { return Bound().clock; }
  static Random* random() { return Bound().random; }
  // The bound generator, or else one of the process's own, seeded from the machine once on first
  // use (a seeded run always has a bound one, so its draws are untouched).
  static Random& RandomOrFresh();
  // The bound mapping, or the reference canvas drawn at its own size.
  static const CanvasMapping& mapping();

  // Binds for the lifetime of the scope, then restores what was bound before.
  class Scope {
   public:
    explicit Scope(const Services& services) : previous_(Bind(services)) {}
    ~Scope() { Bind(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Services previous_;
  };

  // Objects of the game that outlive a scene change. Only whole top-level objects can survive,
  // so marking a node marks the top-level object that holds it.
  static void DontDestroyOnLoad(Node* node);
  static bool IsPersistent(const Node* node);
  // Ends the current scene: destroys every top-level object of the bound world that is not
  // persistent (deferred, like every destroy). Returns how many were destroyed.
  static int UnloadScene();

  // Asks whatever runs the game to load its first scene afresh between two frames (what survives
  // a scene change stays); false when nothing that can load scenes has said how.
  static bool ReloadFirstScene();
  // Set by whatever runs the game; returns the reloader set before (empty: none).
  static std::function<void()> SetSceneReloader(std::function<void()> reloader);
};

}  // namespace bs
