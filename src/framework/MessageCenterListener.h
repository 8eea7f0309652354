#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/engine/Lifetime.h"

namespace bs {

// Anything that can own a listener: it hands out a LifetimeRef that dies with it (Component does).
template <class T>
concept LifetimeOwner = requires(const T& owner) {
  { owner.Life() } -> std::convertible_to<LifetimeRef>;
};

// A type's name as written in code, for diagnostics.
std::string ReadableTypeName(const std::type_info& type);

// A callback of both buses, bound to an owner and one operation of it.
//
// Identity (what removal matches on) is the pair (owner, operation): the owner is its Lifetime,
// the operation a member-function pointer compared by value, a plain function pointer, or a name.
// Building it twice from the same owner and &Class::Method gives the same listener.
//
// Liveness: once the owner's Lifetime has ended the listener is never called again, even if the
// owner forgot to unregister, and it matches nothing (a new owner at the same address is another
// owner). The buses drop such dead registrations the next time the list changes.
template <class... Args>
class BoundListener {
 public:
  using Function = std::function<void(Args...)>;

  // The absent listener.
  BoundListener() = default;

  template <LifetimeOwner Owner, class Class>
    requires std::derived_from<Owner, Class>
  BoundListener(Owner& owner, void (Class::*operation)(Args...))
      : owner_(owner.Life()),
        operation_(std::make_shared<PointerOperation<decltype(operation)>>(operation)),
        call_([target = static_cast<Class*>(&owner), operation](Args... args) {
          (target->*operation)(std::forward<Args>(args)...);
        }) {
    if (!operation) *this = {};
  }

  template <LifetimeOwner Owner, class Class>
    requires std::derived_from<Owner, Class>
  BoundListener(const Owner& owner, void (Class::*operation)(Args...) const)
      : owner_(owner.Life()),
        operation_(std::make_shared<PointerOperation<decltype(operation)>>(operation)),
        call_([target = static_cast<const Class*>(&owner), operation](Args... args) {
          (target->*operation)(std::forward<Args>(args)...);
        }) {
    if (!operation) *this = {};
  }

  // `{this, &Class::Method}` from inside the owner; a null owner gives the absent listener.
  template <LifetimeOwner Owner, class Operation>
  BoundListener(Owner* owner, Operation operation) {
    if (owner) *this = BoundListener(*owner, operation);
  }

  // A free function: no owner, always alive.
  BoundListener(void (*function)(Args...)) {
    if (!function) return;
    operation_ = std::make_shared<PointerOperation<decltype(function)>>(function);
    call_ = function;
  }

  // A lambda or other callable, named by the caller so that it can be removed again.
  BoundListener(LifetimeRef owner, std::string operation, Function function)
      : owner_(owner),
        operation_(std::make_shared<NamedOperation>(std::move(operation))),
        call_(std::move(function)) {
    if (!call_) *this = {};
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  bool Alive() const { return call_ && owner_.Alive(); }
  bool SameAs(const BoundListener& other) const {
    return owner_.Key() == other.owner_.Key() && operation_ && other.operation_ &&
           operation_->Equals(*other.operation_);
  }
  // Text form of the operation, for diagnostics.
  std::string Describe() const { return operation_ ? operation_->Describe() : "null"; }

  // Does nothing once the owner is gone.
  void operator()(Args... args) const {
    if (Alive()) call_(std::forward<Args>(args)...);
  }

 private:
  struct Operation {
    virtual ~Operation() = default;
    virtual bool Equals(const Operation& other) const = 0;
    virtual std::string Describe() const = 0;
  };
  template <class Pointer>
  struct PointerOperation final : Operation {
    explicit PointerOperation(Pointer p) : pointer(p) {}
    bool Equals(const Operation& other) const override {
      const auto* same = dynamic_cast<const PointerOperation*>(&other);
      return same && same->pointer == pointer;
    }
    std::string Describe() const override { return ReadableTypeName(typeid(Pointer)); }
    Pointer pointer;
  };
  struct NamedOperation final : Operation {
    explicit NamedOperation(std::string n) : name(std::move(n)) {}
    bool Equals(const Operation& other) const override {
      const auto* same = dynamic_cast<const NamedOperation*>(&other);
      return same && same->name == name;
    }
    std::string Describe() const override { return name; }
    std::string name;
  };

  LifetimeRef owner_;
  std::shared_ptr<const Operation> operation_;
  Function call_;
};

}  // namespace bs
