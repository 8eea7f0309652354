/*
 * Keeps callbacks and routines as heap-allocated entries and advances them by time deltas. New
 * entries wait in pending_ until Tick moves them to entries_, runs the live ones in order, then
 * sweeps out the ended ones. Cancelling and owner death only make an entry not live, so the lists
 * keep their shape during a pass. A routine is driven through its innermost awaited child, whose
 * promise records what it waits for.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace bs {

// One record serves every kind, so only some fields are in use: update for per-frame calls, call
// for delayed and repeating ones, routine and context for coroutines.
struct Scheduler::Entry {
  uint64_t id = 0;
  Kind kind = Kind::Update;
  LifetimeRef owner;
  TimeMode mode = TimeMode::Scaled;
  std::function<void(double)> update;
  std::function<void()> call;
  double remaining = 0;
  double interval = 0;
  Routine routine;
  detail::RoutineContext context;
  bool dead = false;

  bool Live() const { return !dead && owner.Alive(); }
  bool OwnedBy(const LifetimeRef& other) const {
    return owner.Bound() == other.Bound() && owner.Key() == other.Key();
  }
};

namespace {

// A NaN delta fails the comparison and becomes 0 too.
double NonNegative(double dt) { return dt > 0 ? dt : 0; }

}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  // Routine frames may run destructors that call back in; let them find empty lists.
  auto entries = std::move(entries_);
  auto pending = std::move(pending_);
  entries_.clear();
  pending_.clear();
}

// Ids start at 1 and rise, so 0 stays free to mean an invalid handle.
Scheduler::Handle Scheduler::Add(std::unique_ptr<Entry> entry) {
  entry->id = nextId_++;
  Handle handle{entry->id};
  // Always queued: whatever is added joins at the start of the next tick, after everything that
  // was added before it.
  pending_.push_back(std::move(entry));
  return handle;
}

Scheduler::Handle Scheduler::OnUpdate(LifetimeRef owner, std::function<void(double)> fn,
                                      TimeMode mode) {
  auto e = std::make_unique<Entry>();
  e->kind = Kind::Update;
  e->owner = std::move(owner);
  e->mode = mode;
  e->update = std::move(fn);
  return Add(std::move(e));
}

Scheduler::Handle Scheduler::Invoke(LifetimeRef owner, double delay, std::function<void()> fn,
                                    TimeMode mode) {
  auto e = std::make_unique<Entry>();
  e->kind = Kind::Delayed;
  e->owner = std::move(owner);
  e->mode = mode;
  e->call = std::move(fn);
  e->remaining = delay;
  return Add(std::move(e));
}

Scheduler::Handle Scheduler::InvokeRepeating(LifetimeRef owner, double firstDelay, double interval,
                                             std::function<void()> fn, TimeMode mode) {
  auto e = std::make_unique<Entry>();
  e->kind = Kind::Repeating;
  e->owner = std::move(owner);
  e->mode = mode;
  e->call = std::move(fn);
  e->remaining = firstDelay;
  e->interval = interval;
  return Add(std::move(e));
}

Scheduler::Handle Scheduler::StartRoutine(LifetimeRef owner, Routine routine) {
  if (!owner.Alive() || !routine.Valid()) return {};
  auto e = std::make_unique<Entry>();
  e->kind = Kind::Routine;
  e->owner = owner;
  e->routine = std::move(routine);
  e->context.owner = std::move(owner);
  e->context.frame = &frame_;
  // The promise points into the entry. Entries live on the heap and the lists move only their
  // pointers, so this address holds until the entry is destroyed.
  e->routine.handle_.promise().context = &e->context;
  Entry& entry = *e;
  Handle handle = Add(std::move(e));
  // Queued before the first run, so a StopRoutines or CancelAll made inside the routine already
  // finds it.
  Resume(entry, entry.routine.handle_);
  return handle;
}

// Also returns entries that have ended but are not yet swept, so callers check Live() themselves.
Scheduler::Entry* Scheduler::Find(Handle handle) const {
  if (!handle.Valid()) return nullptr;
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (e->id == handle.id) return e.get();
  return nullptr;
}

bool Scheduler::Cancel(Handle handle) {
  Entry* e = Find(handle);
  if (!e || !e->Live()) return false;
  e->dead = true;
  // Routines check the context rather than the entry, for instance before a finished child hands
  // control back to its parent.
  e->context.stopped = true;
  return true;
}

bool Scheduler::IsActive(Handle handle) const {
  Entry* e = Find(handle);
  return e && e->Live();
}

int Scheduler::CancelMatching(const LifetimeRef& owner, bool routines) {
  int count = 0;
  for (auto* list : {&entries_, &pending_}) {
    for (auto& e : *list) {
      if (!e->Live() || !e->OwnedBy(owner) || (e->kind == Kind::Routine) != routines) continue;
      e->dead = true;
      e->context.stopped = true;
      ++count;
    }
  }
  return count;
}

int Scheduler::CancelInvokes(const LifetimeRef& owner) { return CancelMatching(owner, false); }

int Scheduler::StopRoutines(const LifetimeRef& owner) { return CancelMatching(owner, true); }

void Scheduler::BeginFrame() {
  ++frame_;
  frameBegun_ = true;
}

void Scheduler::Tick(double scaledDt, double unscaledDt) {
  if (ticking_) return;  // a callback cannot run the clock from inside the clock
  if (!frameBegun_) ++frame_;
  frameBegun_ = false;
  scaledDt = NonNegative(scaledDt);
  unscaledDt = NonNegative(unscaledDt);

  ticking_ = true;
  for (auto& e : pending_) entries_.push_back(std::move(e));
  pending_.clear();
  // Entries added by callbacks go to pending_, so this list does not move during the pass.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.Live()) Run(e, scaledDt, unscaledDt);
  }
  ticking_ = false;

  std::vector<std::unique_ptr<Entry>> finished;
  for (auto& e : entries_)
    if (!e->Live()) finished.push_back(std::move(e));
  std::erase(entries_, nullptr);
  // Ended routines' frames are destroyed here, outside the pass and with the lists consistent.
  finished.clear();
}

void Scheduler::Run(Entry& e, double scaledDt, double unscaledDt) {
  const double dt = e.mode == TimeMode::Scaled ? scaledDt : unscaledDt;
  switch (e.kind) {
    case Kind::Update:
      e.update(dt);
      break;
    case Kind::Delayed:
      e.remaining -= dt;
      if (e.remaining <= kTimeEpsilon) {
        // Marked first, so inside the callback the entry no longer counts as active and cancelling
        // it returns false.
        e.dead = true;
        e.call();
      }
      break;
    case Kind::Repeating:
      e.remaining -= dt;
      // With 0.2 left, an interval of 0.5 and a delta of 1.3, remaining goes to -1.1, -0.6, -0.1
      // and then 0.4: three calls, with the phase kept.
      while (e.remaining <= kTimeEpsilon) {
        e.call();
        if (!e.Live()) break;
        // Adding such an interval would never bring remaining above zero, so the loop would not
        // end.
        if (e.interval <= 0) {
          e.remaining = 0;
          break;
        }
        e.remaining += e.interval;
      }
      break;
    case Kind::Routine:
      RunRoutine(e, scaledDt, unscaledDt);
      break;
  }
}

void Scheduler::RunRoutine(Entry& e, double scaledDt, double unscaledDt) {
  if (!e.context.Live()) {
    e.dead = true;
    return;
  }
  Routine::Handle leaf = e.routine.handle_;
  while (leaf.promise().child) leaf = leaf.promise().child;
  auto& promise = leaf.promise();
  switch (promise.wait) {
    case detail::RoutineWait::NextFrame:
      // If BeginFrame starts frame 7 and a wait is recorded then, the tick of frame 7 leaves it
      // suspended and frame 8 resumes it.
      if (frame_ <= promise.frame) return;
      break;
    case detail::RoutineWait::Scaled:
    case detail::RoutineWait::Realtime: {
      const bool realtime = promise.wait == detail::RoutineWait::Realtime;
      promise.remaining -= realtime ? unscaledDt : scaledDt;
      if (promise.remaining > kTimeEpsilon) return;
      // The overshoot goes to the next wait on the same clock: 0.1 left and a delta of 0.25 carry
      // 0.15, so a following Wait(0.5) has 0.35 to go.
      e.context.ClearCarry();
      (realtime ? e.context.carryRealtime : e.context.carryScaled) =
          promise.remaining < 0 ? -promise.remaining : 0;
      break;
    }
    case detail::RoutineWait::Until:
      if (!promise.until()) return;
      promise.until = nullptr;
      break;
    case detail::RoutineWait::None:
    case detail::RoutineWait::Child:
      return;
  }
  // Cleared before resuming, because the resumed code records its own next wait here.
  promise.wait = detail::RoutineWait::None;
  Resume(e, leaf);
}

void Scheduler::Resume(Entry& e, Routine::Handle leaf) {
  leaf.resume();
  Routine::Handle root = e.routine.handle_;
  // Resuming a leaf can finish it and run its parents too, so the root decides whether the entry
  // is over. A child's exception is rethrown in its parent, so one that no routine caught ends up
  // in the root's promise.
  if (root.done()) {
    e.dead = true;
    if (auto error = root.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Routine ended by an exception: ") + ex.what());
      } catch (...) {
        Log::Error("Routine ended by an exception");
      }
    }
  } else if (!e.context.Live()) {
    e.dead = true;
  }
}

size_t Scheduler::Count() const {
  size_t count = 0;
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (e->Live()) ++count;
  return count;
}

}  // namespace bs
