/*
 * Reads whole files under a size limit and replaces files in one step, reporting failures as text
 * for the caller. Reading opens first and then checks type and size on the open descriptor before
 * it loads anything. Writing fills a temporary file, flushes and closes it, and only then renames
 * it over the target, so that order must be kept. Descriptor closes the file on early returns in
 * both.
 */
#include "platform/engine/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bs {
namespace {

// Uses the largest unit that divides evenly, so the text is exact: 16777216 gives "16 MiB", 1536
// gives "1536 bytes".
std::string SizeText(std::size_t bytes) {
  if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
struct Descriptor {
  // Negative means there is nothing to close.
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t limit,
                                        std::string& error) {
  const std::string name = file.string();
  // Non-blocking, so opening a FIFO with no writer returns at once; fstat then refuses it.
  Descriptor d{::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (d.fd < 0) {
    error = name + (errno == ENOENT ? " does not exist" : " cannot be opened: ") +
            (errno == ENOENT ? "" : std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  // Asks the descriptor, not the path, so the checks hold for the very file that is read even if
  // the name is changed meanwhile.
  if (::fstat(d.fd, &info) != 0) {
    error = name + " cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    error = name + " is a directory, not a file";
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = name + " is not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    error = name + " is larger than " + SizeText(limit);
    return std::nullopt;
  }
  std::string text;
  text.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  // A file that grows while it is read is read up to the limit and refused beyond it.
  for (;;) {
    if (got == text.size()) {
      if (text.size() > limit) break;
      // Room for one byte beyond the limit shows whether the file is too long: with a limit of 10
      // the buffer grows to 11, and an eleventh byte read means refusal.
      text.resize(std::min(limit + 1, text.size() + 4096));
      if (got == text.size()) break;
    }
    const ssize_t n = ::read(d.fd, text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = name + " cannot be read: " + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > limit) {
    error = name + " is larger than " + SizeText(limit);
    return std::nullopt;
  }
  // Drops the unused tail, also when the file turned out shorter than its reported size.
  text.resize(got);
  return text;
}

bool WriteFileReplacing(const std::filesystem::path& file, std::string_view bytes,
                        std::string& error) {
  const std::string name = file.string();
  struct stat info {};
  // A device or a folder under that name is never replaced by the file.
  if (::lstat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    error = "cannot write " + name + ": it is not a regular file";
    return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // The temporary file lies in the target's folder because rename cannot cross file systems. For
  // "a/b.txt" the pattern is "a/.b.txt.XXXXXX", and mkstemp writes the real name into it.
  std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  Descriptor d{::mkstemp(temp.data())};
  if (d.fd < 0) {
    error = "cannot write " + name + ": " + std::strerror(errno);
    return false;
  }
  // The error code is passed by value, before unlink can change errno.
  auto fail = [&](int code) {
    error = "cannot write " + name + ": " + std::strerror(code);
    ::unlink(temp.c_str());
    return false;
  };
  // mkstemp makes the file private; a written file gets the usual rights.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 the rights become 0644.
  if (::fchmod(d.fd, 0666 & ~mask) != 0) return fail(errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(d.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes written counts as a full disk; retrying could loop forever.
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so the final name never stands for data that has not reached the
  // disk.
  if (::fsync(d.fd) != 0) return fail(errno);
  const int fd = d.fd;
  // Given up before closing, so the destructor does not close the same number again. Closing by
  // hand lets a late write error stop the rename.
  d.fd = -1;
  if (::close(fd) != 0) return fail(errno);
  if (::rename(temp.c_str(), name.c_str()) != 0) return fail(errno);
  return true;
}

}  // namespace bs
