#include "framework/SingletonRegistry.h"

#include <mutex>
#include <optional>
#include <utility>

#include "framework/MessageCenterListener.h"

namespace bs {

namespace {

struct Entry {
  SingletonRegistry::Id id;
  std::string name;
  LifetimeRef life;
  std::function<void()> tearDown;
};

struct State {
  // Plain singletons may be created off the main thread, so the list has a lock of its own; it is
  // never held while an instance is built or torn down.
  std::mutex mutex;
  std::vector<Entry> entries;
  SingletonRegistry::Id nextId = 1;
};

State& S() {
  static State state;
  return state;
}

void DropDead(std::vector<Entry>& entries) {
  std::erase_if(entries, [](const Entry& e) { return !e.life.Alive(); });
}

}  // namespace

SingletonRegistry::Id SingletonRegistry::Add(std::string name, LifetimeRef life,
                                             std::function<void()> tearDown) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  DropDead(s.entries);
  Id id = s.nextId++;
  s.entries.push_back({id, std::move(name), std::move(life), std::move(tearDown)});
  return id;
}

void SingletonRegistry::Remove(Id id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.entries, [id](const Entry& e) { return e.id == id; });
}

void SingletonRegistry::TearDownAll() {
  State& s = S();
  for (;;) {
    std::optional<Entry> last;
    {
      std::lock_guard lock(s.mutex);
      DropDead(s.entries);
      if (s.entries.empty()) return;
      last = std::move(s.entries.back());
      s.entries.pop_back();
    }
    if (last->tearDown) last->tearDown();
  }
}

std::vector<std::string> SingletonRegistry::Names() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  DropDead(s.entries);
  std::vector<std::string> names;
  names.reserve(s.entries.size());
  for (const Entry& e : s.entries) names.push_back(e.name);
  return names;
}

std::string SingletonRegistry::FullTypeName(const std::type_info& type) {
  return ReadableTypeName(type);
}

std::string SingletonRegistry::ShortTypeName(const std::type_info& type) {
  std::string full = ReadableTypeName(type);
  // Template arguments may hold "::" too; the short name is the last segment outside them.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace bs
