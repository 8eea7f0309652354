#pragma once

#include <cstddef>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace bs {

// A stored value as a diagnostic line quotes it: its text, cut after `limit` bytes with the
// whole length said, so a value of a million digits makes a short line.
std::string PrefValueDiagnostic(const PrefValue& value, std::size_t limit = 64);

}  // namespace bs
