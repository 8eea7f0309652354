#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bs {

// The files of the game's data directory are the player's: the directory is made 0700 and every
// file the game makes there 0600 (the save holds e-mail and postal addresses). A symbolic link in
// the place of one of them is never followed: it could make the game write through to any file.
class DataDirectory {
 public:
  // Makes the directory and its missing parents, each new one with mode 0700. An existing
  // directory is left as it is. False with the reason when the directory is not there after.
  static bool Create(const std::filesystem::path& dir, std::string& error);

  // True when the path itself is a symbolic link (whatever it points at).
  static bool IsSymlink(const std::filesystem::path& file);

  // Opens (creating, mode 0600) a file of the data directory with the open(2) access `flags`,
  // refusing a symbolic link; an existing file of ours readable by others is made 0600. The
  // descriptor, or -1 with the reason.
  static int OpenPrivate(const std::filesystem::path& file, int flags, std::string& error);
  // OpenPrivate for appending.
  static int OpenForAppend(const std::filesystem::path& file, std::string& error);

  // Makes an existing file of ours readable by its owner only; a missing file is fine.
  static void Tighten(const std::filesystem::path& file);

  // An exclusive hold on the directory for the life of the game: a second game on the same data
  // would overwrite what the first one writes.
  class Lock {
   public:
    explicit Lock(int fd) : fd_(fd) {}
    Lock(Lock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Lock& operator=(Lock&&) = delete;
    Lock(const Lock&) = delete;
    ~Lock();

   private:
    int fd_;
  };
  enum class LockResult { Held, HeldElsewhere, Failed };
  // Takes the lock on an existing directory; HeldElsewhere when another process has it.
  static LockResult TryLock(const std::filesystem::path& dir, std::optional<Lock>& lock,
                            std::string& error);
};

}  // namespace bs
