#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Lifetime.h"

namespace bs {

// A widget's listener list (onClick, onValueChanged ...). Listeners run in the order they were
// added. A listener added during Invoke waits for the next Invoke; one removed during Invoke is
// skipped. A listener bound to an owner stops silently once the owner is gone, and a listener may
// destroy the widget that owns this event.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns an id for RemoveListener.
  int AddListener(Fn fn, LifetimeRef owner = {}) {
    auto entry = std::make_shared<Entry>();
    entry->id = ++lastId_;
    entry->fn = std::move(fn);
    entry->owner = std::move(owner);
    entries_.push_back(std::move(entry));
    return lastId_;
  }
  void RemoveListener(int id) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->id == id) {
        entries_[i]->removed = true;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  size_t listenerCount() const { return entries_.size(); }

  void Invoke(Args... args) {
    // The snapshot keeps every callable alive even if a listener destroys this event's owner.
    auto self = life_.Ref();
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (!self.Alive()) return;
      if (e->removed || !e->owner.Alive() || !e->fn) continue;
      e->fn(args...);
    }
  }

 private:
  struct Entry {
    int id = 0;
    Fn fn;
    LifetimeRef owner;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int lastId_ = 0;
  Lifetime life_;
};

}  // namespace bs
