#pragma once

#include <map>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace bs {

// Keeps everything in memory: the store of tests, and the read cache of the SQLite store.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool Set(std::string_view key, PrefValue value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  bool Save() override { return true; }
  std::vector<PrefEntry> Entries() const override;
  // Public here so a store that caches in one can read through it.
  const PrefValue* Lookup(std::string_view key) const override;

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace bs
