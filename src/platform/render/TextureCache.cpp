/*
 * Keeps decoded pictures on disk so that a later load can skip the decoding. Describe takes a
 * source's size and time, Store writes them ahead of the pixels, and Load returns an entry only
 * when they still match and the checksum agrees. An entry is named by the source path alone, so
 * storing a picture at another size replaces the earlier one. Load and Store work relative to the
 * folder descriptor opened by the constructor, and without it they do nothing.
 */
#include "platform/render/TextureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"

namespace bs {
namespace {

constexpr char kMagic[4] = {'B', 'S', 'T', 'X'};
// magic, version, width, height, source bytes, source time, checksum, path length; then the path,
// then the pixels.
constexpr size_t kHeaderBytes = 4 + 4 + 4 + 4 + 8 + 8 + 8 + 4;
// Bounds the size sums: 16384 x 16384 x 4 bytes is 1 GiB, which a size_t holds.
constexpr int kMaxSide = 16384;

// The header in memory. It is not written as it stands, since the compiler may pad it; Encode
// packs the fields into 44 bytes.
struct Header {
  uint32_t version = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint64_t sourceBytes = 0;
  int64_t modifiedNs = 0;
  uint64_t checksum = 0;
  uint32_t pathBytes = 0;
};

// Copies the value in the machine's byte order and moves `at` past it. The caller provides the
// room.
template <typename T>
void Put(uint8_t*& at, T value) {
  std::memcpy(at, &value, sizeof value);
  at += sizeof value;
}

template <typename T>
T Take(const uint8_t*& at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  at += sizeof value;
  return value;
}

// Field order and widths must match Decode and kHeaderBytes; a change to the layout needs a new
// kVersion.
void Encode(const Header& h, uint8_t* out) {
  std::memcpy(out, kMagic, sizeof kMagic);
  out += sizeof kMagic;
  Put(out, h.version);
  Put(out, h.width);
  Put(out, h.height);
  Put(out, h.sourceBytes);
  Put(out, h.modifiedNs);
  Put(out, h.checksum);
  Put(out, h.pathBytes);
}

// Reads kHeaderBytes from `in` and checks only the magic. Comparing the fields with what is wanted
// is left to Load.
bool Decode(const uint8_t* in, Header& h) {
  if (std::memcmp(in, kMagic, sizeof kMagic) != 0) return false;
  in += sizeof kMagic;
  h.version = Take<uint32_t>(in);
  h.width = Take<uint32_t>(in);
  h.height = Take<uint32_t>(in);
  h.sourceBytes = Take<uint64_t>(in);
  h.modifiedNs = Take<int64_t>(in);
  h.checksum = Take<uint64_t>(in);
  h.pathBytes = Take<uint32_t>(in);
  return true;
}

// A checksum against damage (not against anyone who can write the folder: they could as well
// write the save). Four independent lanes keep the multiplier busy: about a millisecond for the
// first screen's 5 MB.
uint64_t Checksum(const uint8_t* p, size_t n) {
  constexpr uint64_t kMul = 0xff51afd7ed558ccdULL;
  uint64_t lane[4] = {0x9e3779b97f4a7c15ULL ^ n, 0xc2b2ae3d27d4eb4fULL, 0x165667b19e3779f9ULL,
                      0x27d4eb2f165667c5ULL};
  size_t i = 0;
  // Whole blocks of 32 bytes go through the lanes and the rest is mixed in byte by byte below: 100
  // bytes make three blocks and 4 single bytes. memcpy reads each word without needing p to be
  // aligned.
  for (; i + 32 <= n; i += 32) {
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * k, 8);
      lane[k] = (lane[k] ^ w) * kMul;
      lane[k] ^= lane[k] >> 29;
    }
  }
  uint64_t h = lane[0];
  for (int k = 1; k < 4; ++k) h = (h ^ (lane[k] + 0x9e3779b97f4a7c15ULL + (h << 6))) * kMul;
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  h ^= h >> 33;
  return h;
}

// One pread may return less than asked, so it repeats until n bytes are in. End of file before
// that counts as failure.
bool ReadAll(int fd, uint8_t* out, size_t n, off_t at) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, out, n, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= static_cast<size_t>(got);
    at += got;
  }
  return true;
}

bool WriteAll(int fd, const uint8_t* in, size_t n) {
  while (n > 0) {
    const ssize_t put = ::write(fd, in, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that returns 0 sets no errno, and Store reports errno, so one is supplied.
      if (put == 0) errno = ENOSPC;
      return false;
    }
    in += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

bool SizeOk(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<TextureCache::Source> TextureCache::Describe(const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  Source s;
  s.path = file;
  s.bytes = static_cast<uint64_t>(info.st_size);
  // Seconds and nanoseconds are joined so that two edits within a second still differ, where the
  // file system records that: 5 s and 20 ns give 5000000020.
  s.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return s;
}

// Two paths can hash to the same name. Load therefore compares the path kept in the entry, and the
// later Store wins the name.
std::string TextureCache::EntryName(const std::string& sourcePath) {
  uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  for (unsigned char c : sourcePath) h = (h ^ c) * 0x100000001b3ULL;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.px", static_cast<unsigned long long>(h));
  return name;
}

TextureCache::TextureCache(const std::filesystem::path& folder) {
  // An existing folder is the usual case. Something else under that name passes here and is
  // refused by O_DIRECTORY below.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    Log::Warning("picture cache off: " + folder.string() + " cannot be made (" +
                 std::strerror(errno) + ")");
    return;
  }
  // O_NOFOLLOW: a link planted in the folder's place is refused, not written through.
  dir_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir_ < 0)
    Log::Warning("picture cache off: " + folder.string() + " cannot be opened (" +
                 std::strerror(errno) + ")");
}

TextureCache::~TextureCache() {
  if (dir_ >= 0) ::close(dir_);
}

std::optional<TextureCache::Pixels> TextureCache::Load(const Source& source, int width,
                                                       int height) const {
  if (dir_ < 0 || !SizeOk(width, height)) return std::nullopt;
  Fd f{::openat(dir_, EntryName(source.path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (f.fd < 0) return std::nullopt;
  struct stat info {};
  const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  const size_t total = kHeaderBytes + source.path.size() + pixelBytes;
  // The exact size is checked before anything is allocated or read. A 10 x 10 picture with a
  // 20-byte path must be 44 + 20 + 400 = 464 bytes, so a cut-off entry or most other sizes stop
  // here.
  if (::fstat(f.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<uint64_t>(info.st_size) != total)
    return std::nullopt;
  std::vector<uint8_t> head(kHeaderBytes + source.path.size());
  Header h;
  if (!ReadAll(f.fd, head.data(), head.size(), 0) || !Decode(head.data(), h)) return std::nullopt;
  // Width and height are compared as well as the file size, since 10 x 20 and 20 x 10 take the
  // same number of bytes.
  if (h.version != kVersion || h.width != static_cast<uint32_t>(width) ||
      h.height != static_cast<uint32_t>(height) || h.sourceBytes != source.bytes ||
      h.modifiedNs != source.modifiedNs || h.pathBytes != source.path.size() ||
      std::memcmp(head.data() + kHeaderBytes, source.path.data(), source.path.size()) != 0)
    return std::nullopt;
  Pixels out;
  out.data.reset(new uint8_t[pixelBytes]);
  out.width = width;
  out.height = height;
  if (!ReadAll(f.fd, out.data.get(), pixelBytes, static_cast<off_t>(head.size())) ||
      Checksum(out.data.get(), pixelBytes) != h.checksum)
    return std::nullopt;
  return out;
}

bool TextureCache::Store(const Source& source, int width, int height, const uint8_t* pixels,
                         size_t pitch) {
  if (dir_ < 0 || !storing_ || !SizeOk(width, height) || !pixels) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  // A pitch shorter than a row would make the copies below read overlapping rows.
  if (pitch < row) return false;
  // The entry is made of packed rows; a padded surface is packed first.
  std::vector<uint8_t> packed;
  // Load expects rows without gaps. At width 3 a row is 12 bytes, so a pitch of 16 has 4 bytes
  // dropped from each row.
  if (pitch != row) {
    packed.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) std::memcpy(packed.data() + row * y, pixels + pitch * y, row);
    pixels = packed.data();
  }
  const size_t pixelBytes = row * static_cast<size_t>(height);
  Header h;
  h.version = kVersion;
  h.width = static_cast<uint32_t>(width);
  h.height = static_cast<uint32_t>(height);
  h.sourceBytes = source.bytes;
  h.modifiedNs = source.modifiedNs;
  h.checksum = Checksum(pixels, pixelBytes);
  h.pathBytes = static_cast<uint32_t>(source.path.size());
  std::vector<uint8_t> head(kHeaderBytes + source.path.size());
  Encode(h, head.data());
  std::memcpy(head.data() + kHeaderBytes, source.path.data(), source.path.size());

  const std::string name = EntryName(source.path);
  // The process id and a counter keep writers apart, and the entry's own name appears only once
  // the content is complete.
  const std::string temp =
      "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(++temps_);
  // O_EXCL with O_NOFOLLOW: never opens what is already there, a planted link included. No
  // sync: a torn entry after a power cut fails its checksum and is made again.
  Fd f{::openat(dir_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
  bool ok =
      f.fd >= 0 && WriteAll(f.fd, head.data(), head.size()) && WriteAll(f.fd, pixels, pixelBytes);
  // Taken before close, which may overwrite errno. The && chain stops at the first failure, so
  // errno still belongs to it.
  int error = ok ? 0 : errno;
  if (f.fd >= 0) {
    // close can report a write error that was held back, so an entry counts as written only after
    // it succeeds.
    if (::close(f.fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    // Keeps the destructor of Fd from closing the same number again.
    f.fd = -1;
  }
  // rename replaces whatever has the entry's name (a link included) without following it.
  if (ok && ::renameat(dir_, temp.c_str(), dir_, name.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  // The unfinished file is removed so that failed writes leave nothing behind. Load does not look
  // at storing_, so entries already there are still used.
  if (!ok) {
    ::unlinkat(dir_, temp.c_str(), 0);
    if (!warned_) {
      warned_ = true;
      Log::Warning(std::string("picture cache: an entry cannot be written (") +
                   std::strerror(error) + "); the game goes on without storing more");
    }
    // A read-only or full disk stays so for the run: no write is tried again.
    storing_ = false;
  }
  return ok;
}

}  // namespace bs
