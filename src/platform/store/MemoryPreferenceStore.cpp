/*
 * Holds preferences in an ordered map whose transparent comparison lets a string_view be looked up
 * without building a string; the changing methods return true even when the key is missing.
 */
#include "platform/store/MemoryPreferenceStore.h"

#include <utility>

namespace bs {

bool MemoryPreferenceStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  return true;
}

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryPreferenceStore::DeleteAll() {
  values_.clear();
  return true;
}

std::vector<PrefEntry> MemoryPreferenceStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

// The pointer aims into the map: a later Set of the key changes the value behind it, and deleting
// the key leaves it dangling.
const PrefValue* MemoryPreferenceStore::Lookup(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

}  // namespace bs
