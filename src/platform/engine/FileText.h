#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bs {

// The most any text input of the game (a script, a template, a configuration file) may hold.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{16} << 20;

// Reads a whole regular file of at most `limit` bytes. Anything else (absent, a directory, a
// FIFO, a device, too large, unreadable) gives nothing and fills `error` with why, naming the
// file but never quoting what it holds. A FIFO or a device is refused without waiting on it.
std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t limit,
                                        std::string& error);

// Writes `bytes` as the whole of `file`: into a new file beside it, flushed to disk, then renamed
// over it, so a full disk or an I/O error leaves the old file (or none) and never a partial one.
// False with `error` when any step fails.
bool WriteFileReplacing(const std::filesystem::path& file, std::string_view bytes,
                        std::string& error);

}  // namespace bs
