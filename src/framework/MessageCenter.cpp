/*
 * Maps message names to shared listener lists and calls the listeners on dispatch. Adding or
 * removing copies the live listeners into a new list and swaps it in, which is also when dead ones
 * are dropped. All of it works on one registry, created on first use.
 */
#include "framework/MessageCenter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bs {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string readable = status == 0 && name ? name : type.name();
  // The demangled name is a malloc'd buffer owned by the caller, so it is freed once copied;
  // freeing null after a failure is harmless.
  std::free(name);
  return readable;
}

namespace {

// Lists are replaced, never edited, so a dispatch keeps iterating the one it started with.
using ListenerList = std::vector<DelMessageDelivery>;

// Together with equal_to<>, this lets find take a string_view without building a std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using Registry =
    std::unordered_map<std::string, std::shared_ptr<const ListenerList>, NameHash, std::equal_to<>>;

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void MessageCenter::AddMsgListener(std::string_view name, const DelMessageDelivery& listener) {
  auto& registry = TheRegistry();
  auto it = registry.find(name);
  // The new entry holds a null list, and stays that way if the listener is absent, so every reader
  // of the map checks for null.
  if (it == registry.end()) it = registry.emplace(std::string(name), nullptr).first;
  if (!listener) return;
  auto next = std::make_shared<ListenerList>();
  if (it->second) {
    next->reserve(it->second->size() + 1);
    for (const auto& existing : *it->second) {
      if (existing.Alive()) next->push_back(existing);
    }
  }
  next->push_back(listener);
  it->second = std::move(next);
}

void MessageCenter::RemoveMsgListener(std::string_view name, const DelMessageDelivery& listener) {
  auto& registry = TheRegistry();
  auto it = registry.find(name);
  if (it == registry.end() || !it->second || !listener) return;
  const ListenerList& current = *it->second;
  size_t match = current.size();
  // Searches from the back: with A, B, A registered, removing A drops index 2 and leaves A, B.
  // Without a match, `match` stays at size() and only dead listeners go.
  for (size_t i = current.size(); i-- > 0;) {
    if (current[i].Alive() && current[i].SameAs(listener)) {
      match = i;
      break;
    }
  }
  auto next = std::make_shared<ListenerList>();
  next->reserve(current.size());
  for (size_t i = 0; i < current.size(); ++i) {
    if (i != match && current[i].Alive()) next->push_back(current[i]);
  }
  it->second = std::move(next);
}

void MessageCenter::ClearMsgListener() { TheRegistry().clear(); }

void MessageCenter::DispatchMessage(std::string_view name, const MessageEntity* entity) {
  if (name.empty()) return;
  auto& registry = TheRegistry();
  auto it = registry.find(name);
  if (it == registry.end() || !it->second) return;
  // Holding a reference keeps this list alive even if a listener replaces it or clears the
  // registry during the loop.
  const std::shared_ptr<const ListenerList> snapshot = it->second;
  for (const auto& listener : *snapshot) listener(entity);
}

}  // namespace bs
