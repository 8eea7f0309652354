/*
 * Creates the data directory, opens its files with owner-only access and holds a lock on the
 * directory. Create comes first, since TryLock opens an existing directory and OpenPrivate makes
 * no parents. Permission checks and changes go through an already open descriptor, so both apply
 * to the same file even if its path is replaced meanwhile.
 */
#include "platform/store/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace bs {
namespace fs = std::filesystem;

namespace {
std::string Reason(int error) { return std::strerror(error); }
}  // namespace

bool DataDirectory::Create(const fs::path& dir, std::string& error) {
  if (dir.empty()) return true;
  std::vector<fs::path> missing;
  std::error_code ec;
  // Climbs until an ancestor exists: with only /a present, /a/b/c collects /a/b/c, then /a/b,
  // which are made below in reverse order. If dir itself is a dangling link it counts as existing
  // here and fails the directory test at the end.
  for (fs::path p = dir; !p.empty() && !fs::exists(fs::symlink_status(p, ec));
       p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      error = it->string() + ": " + Reason(errno);
      return false;
    }
  }
  if (!fs::is_directory(dir, ec)) {
    error = dir.string() + ": not a directory";
    return false;
  }
  return true;
}

bool DataDirectory::IsSymlink(const fs::path& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int DataDirectory::OpenForAppend(const fs::path& file, std::string& error) {
  return OpenPrivate(file, O_WRONLY | O_APPEND, error);
}

int DataDirectory::OpenPrivate(const fs::path& file, int flags, std::string& error) {
  const int fd = ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a symbolic link, not followed" : Reason(errno);
    return -1;
  }
  struct stat st {};
  // The mode passed to open applies only to a new file; an existing 0644 file gives 0644 & 077 =
  // 044 and is narrowed here.
  if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) {
    ::fchmod(fd, 0600);
  }
  return fd;
}

void DataDirectory::Tighten(const fs::path& file) {
  // O_NONBLOCK keeps this open from waiting for a writer when the path is a FIFO.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0 &&
      st.st_uid == ::geteuid()) {
    ::fchmod(fd, st.st_mode & 0700);
  }
  ::close(fd);
}

DataDirectory::Lock::~Lock() {
  if (fd_ >= 0) ::close(fd_);
}

DataDirectory::LockResult DataDirectory::TryLock(const fs::path& dir, std::optional<Lock>& lock,
                                                 std::string& error) {
  // The directory itself carries the lock: no lock file to leave behind or to be planted.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason(errno);
    return LockResult::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close, which may change errno.
    const int why = errno;
    ::close(fd);
    error = Reason(why);
    return why == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Failed;
  }
  // The Lock now owns the descriptor, and closing it releases the flock.
  lock.emplace(fd);
  return LockResult::Held;
}

}  // namespace bs
