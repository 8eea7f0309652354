#pragma once

namespace bs {

// Marks a literal as a key of the language sheet where it is kept to be looked up later (a table
// of texts); the checks that every key is in the sheet read these marks. The key comes back as is.
constexpr const char* TextKey(const char* key) { return key; }

}  // namespace bs
