/*
 * Slips a counting layer between SQLite and one of its file layers, so the process knows how many
 * syncs, writes and commits it caused. Name registers the layer; SQLite then calls Open for each
 * file, and the calls on that file pass through the forwarding functions to the base layer's
 * handle. Only Write and Sync add to a counter on the way. Commits arrive by a hook set for each
 * connection, and skipped writes are reported by the caller. The counters are shared by the whole
 * process, whatever the layer or connection, and Stats reads them.
 */
#include "platform/store/StoreVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace bs {
namespace {

// Relaxed increments are enough: each counter is a plain total, and no other data is published
// through it.
std::atomic<std::uint64_t> gSyncs{0};
std::atomic<std::uint64_t> gWrites{0};
std::atomic<std::uint64_t> gCommits{0};
std::atomic<std::uint64_t> gSkipped{0};

// Our file handle, with the base layer's own handle right behind it.
struct CountingFile {
  // Must stay the first member: SQLite passes a sqlite3_file pointer, and Real casts it back to
  // CountingFile.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }
sqlite3_vfs* Base(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

// Closes the base handle only; the memory of both handles belongs to SQLite.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xRead(Real(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  // Counted before the call is forwarded, so a write that fails counts too.
  gWrites.fetch_add(1, std::memory_order_relaxed);
  return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  gSyncs.fetch_add(1, std::memory_order_relaxed);
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// Writes to the shared memory go straight to the mapping, so they never raise gWrites.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return Real(f)->pMethods->xUnfetch(Real(f), at, p);
}

// Version 1 for a base file without shared memory or memory mapping, version 3 otherwise.
const sqlite3_io_methods kMethodsV1 = {1,        Close,       Read,         Write,
                                       Truncate, Sync,        FileSize,     Lock,
                                       Unlock,   CheckReservedLock, FileControl, SectorSize,
                                       DeviceCharacteristics,
                                       nullptr,  nullptr,     nullptr,      nullptr,
                                       nullptr,  nullptr};
// The last six functions forward without a null check, so this table is only for base files that
// report version 3 or higher.
const sqlite3_io_methods kMethodsV3 = {
    3,           Close,       Read,       Write,      Truncate,    Sync,
    FileSize,    Lock,        Unlock,     CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<CountingFile*>(file);
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  // SQLite calls xClose after a failed open if pMethods is set. It therefore stays null until the
  // base layer has set its own methods, and Close never runs on a base handle without any.
  ours->base.pMethods = nullptr;
  const int rc = Base(vfs)->xOpen(Base(vfs), name, ours->real, flags, outFlags);
  const sqlite3_io_methods* real = ours->real->pMethods;
  if (real) ours->base.pMethods = real->iVersion >= 3 ? &kMethodsV3 : &kMethodsV1;
  return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  return Base(vfs)->xDelete(Base(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Base(vfs)->xAccess(Base(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return Base(vfs)->xFullPathname(Base(vfs), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Base(vfs)->xDlOpen(Base(vfs), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { Base(vfs)->xDlError(Base(vfs), n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* lib, const char* symbol))(void) {
  return Base(vfs)->xDlSym(Base(vfs), lib, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* lib) { Base(vfs)->xDlClose(Base(vfs), lib); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) {
  return Base(vfs)->xRandomness(Base(vfs), n, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) { return Base(vfs)->xSleep(Base(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) {
  return Base(vfs)->xCurrentTime(Base(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
  return Base(vfs)->xGetLastError ? Base(vfs)->xGetLastError(Base(vfs), n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  if (Base(vfs)->iVersion >= 2 && Base(vfs)->xCurrentTimeInt64) {
    return Base(vfs)->xCurrentTimeInt64(Base(vfs), out);
  }
  // The base offers only the floating-point clock: Julian days become milliseconds, so 2440587.5
  // days gives 210866760000000.
  double days = 0;
  const int rc = Base(vfs)->xCurrentTime(Base(vfs), &days);
  *out = static_cast<sqlite3_int64>(days * 86400000.0);
  return rc;
}

// SQLite keeps the pointers to the vfs and its name after registration. Each entry therefore lives
// on the heap, stays in the map and is never moved or erased.
struct Registered {
  std::string name;
  sqlite3_vfs vfs{};
};

// Guards Layers, so two threads asking for the same base cannot both register it.
std::mutex gMutex;
std::map<std::string, std::unique_ptr<Registered>>& Layers() {
  static std::map<std::string, std::unique_ptr<Registered>> layers;
  return layers;
}

int CountCommit(void*) {
  gCommits.fetch_add(1, std::memory_order_relaxed);
  return 0;  // never turns a commit into a rollback
}

}  // namespace

const char* StoreVfs::Name(const std::string& base) {
  std::lock_guard lock(gMutex);
  auto& layers = Layers();
  if (auto it = layers.find(base); it != layers.end()) return it->second->name.c_str();
  sqlite3_vfs* real = sqlite3_vfs_find(base.empty() ? nullptr : base.c_str());
  // A failure is not remembered, so a later call looks for the base again.
  if (!real) return nullptr;
  auto layer = std::make_unique<Registered>();
  layer->name = "billstack-counting-" + std::string(real->zName);
  sqlite3_vfs& v = layer->vfs;
  // Version 2 ends at xCurrentTimeInt64, so SQLite does not look for the system call methods of
  // version 3.
  v.iVersion = 2;
  // SQLite allocates this many bytes for each file, and Open places the base handle right after
  // ours. With 8-byte pointers CountingFile takes 16 bytes, so a base handle of 120 makes 136.
  v.szOsFile = static_cast<int>(sizeof(CountingFile)) + real->szOsFile;
  v.mxPathname = real->mxPathname;
  v.zName = layer->name.c_str();
  v.pAppData = real;
  v.xOpen = Open;
  v.xDelete = Delete;
  v.xAccess = Access;
  v.xFullPathname = FullPathname;
  v.xDlOpen = DlOpen;
  v.xDlError = DlError;
  v.xDlSym = DlSym;
  v.xDlClose = DlClose;
  v.xRandomness = Randomness;
  v.xSleep = Sleep;
  v.xCurrentTime = CurrentTime;
  v.xGetLastError = GetLastError;
  v.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 0 leaves SQLite's default layer as it was; only connections opened with this name are
  // counted.
  if (sqlite3_vfs_register(&v, 0) != SQLITE_OK) return nullptr;
  // Taken before the move empties `layer`; the string itself stays where it is on the heap.
  const char* name = layer->name.c_str();
  layers.emplace(base, std::move(layer));
  return name;
}

// A connection has one commit hook, so this replaces any set earlier, and a later one would end
// the counting.
void StoreVfs::CountCommits(sqlite3* db) { sqlite3_commit_hook(db, CountCommit, nullptr); }

void StoreVfs::CountSkippedWrite() { gSkipped.fetch_add(1, std::memory_order_relaxed); }

// The four loads are separate, so counts made meanwhile by other threads may show in one field and
// not yet in another. Totals are never reset; measure a stretch of work by subtracting two
// readings.
StoreStats StoreVfs::Stats() {
  return {gSyncs.load(), gWrites.load(), gCommits.load(), gSkipped.load()};
}

}  // namespace bs
