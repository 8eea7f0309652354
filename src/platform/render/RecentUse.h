#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace bs {

// Which loaded things (textures, fonts) to let go of when together they cost more than a budget:
// the ones used least recently, oldest first, until the rest fit. Anything used in the frame that
// ends, or in the `keepFrames` frames before it, stays whatever the budget says: a frame that
// needs more than the budget gets it, nothing is freed under a draw that uses it, and something
// drawn every few frames (a blink) is not loaded again each time. Ties go by the order of use.
template <typename Key>
class RecentUse {
 public:
  // Without a budget nothing is ever let go.
  static constexpr uint64_t kUnlimited = UINT64_MAX;

  void SetBudget(uint64_t budget, uint64_t keepFrames = 0) {
    budget_ = budget;
    keepFrames_ = keepFrames;
  }
  uint64_t budget() const { return budget_; }

  // `key` is used in this frame and costs `cost` now (a reload at another size changes it).
  void Use(const Key& key, uint64_t cost) {
    auto it = where_.find(key);
    if (it == where_.end()) {
      order_.push_front({key, cost, frame_});
      where_.emplace(key, order_.begin());
      total_ += cost;
      return;
    }
    Item& item = *it->second;
    total_ = total_ - item.cost + cost;
    item.cost = cost;
    item.lastUsed = frame_;
    order_.splice(order_.begin(), order_, it->second);
  }

  // `key` was let go of by other means (a failed reload): it no longer counts.
  void Forget(const Key& key) {
    auto it = where_.find(key);
    if (it == where_.end()) return;
    total_ -= it->second->cost;
    order_.erase(it->second);
    where_.erase(it);
  }

  // Ends the frame: what to let go of now, least recently used first; they no longer count.
  std::vector<Key> EndFrame() {
    std::vector<Key> out;
    while (total_ > budget_ && !order_.empty()) {
      const Item& oldest = order_.back();
      if (frame_ - oldest.lastUsed <= keepFrames_) break;  // everything left is more recent
      out.push_back(oldest.key);
      total_ -= oldest.cost;
      where_.erase(oldest.key);
      order_.pop_back();
    }
    kept_ = 0;
    for (auto it = order_.begin(); it != order_.end() && frame_ - it->lastUsed <= keepFrames_; ++it)
      kept_ += it->cost;
    ++frame_;
    return out;
  }

  bool Holds(const Key& key) const { return where_.count(key) != 0; }
  uint64_t total() const { return total_; }
  // What the frame that ended last and the `keepFrames` before it used: held whatever the budget.
  uint64_t keptAtLastFrame() const { return kept_; }
  size_t count() const { return where_.size(); }

 private:
  struct Item {
    Key key;
    uint64_t cost;
    uint64_t lastUsed;
  };
  std::list<Item> order_;  // most recently used first
  std::map<Key, typename std::list<Item>::iterator> where_;
  uint64_t total_ = 0;
  uint64_t kept_ = 0;
  uint64_t budget_ = kUnlimited;
  uint64_t keepFrames_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace bs
