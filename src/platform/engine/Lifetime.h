#pragma once

#include <memory>

namespace bs {

class LifetimeRef;

// A liveness token. Whatever may be the owner of a callback that outlives a call (a node, a
// component, a manager) holds one; the callback keeps a LifetimeRef and stops silently once the
// owner is gone. Copying an owner gives the copy a fresh token: liveness is never shared.
class Lifetime {
 public:
  Lifetime() : alive_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : alive_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  Lifetime(Lifetime&&) = delete;
  Lifetime& operator=(Lifetime&&) = delete;
  ~Lifetime() = default;

  LifetimeRef Ref() const;
  // Ends the owner's life early (for example when a node is marked destroyed).
  void End() { alive_.reset(); }
  bool Alive() const { return alive_ != nullptr; }

 private:
  friend class LifetimeRef;
  std::shared_ptr<char> alive_;
};

// Weak observer of a Lifetime. A default-constructed ref means "no owner" and is always alive.
class LifetimeRef {
 public:
  LifetimeRef() = default;
  bool Bound() const { return bound_; }
  bool Alive() const { return !bound_ || !alive_.expired(); }
  // Identity of the owner, for matching registrations; stable while the owner lives.
  const void* Key() const { return key_; }

 private:
  friend class Lifetime;
  std::weak_ptr<char> alive_;
  const void* key_ = nullptr;
  bool bound_ = false;
};

inline LifetimeRef Lifetime::Ref() const {
  LifetimeRef r;
  r.alive_ = alive_;
  r.key_ = this;
  r.bound_ = true;
  return r;
}

}  // namespace bs
