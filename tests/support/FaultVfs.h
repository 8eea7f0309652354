#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace bs::testing {

// A SQLite file layer over the default one that fails chosen writes, as a full disk or a failing
// drive would: the Nth write call (counting every file of every connection that goes through it)
// fails with the chosen code, once, or every write from the Nth on. Registered as "fault".
class FaultVfs {
 public:
  static constexpr const char* kName = "fault";

  static FaultVfs& Get() {
    static FaultVfs vfs;
    return vfs;
  }

  // From now on, write call number `n` (1 = the next one) fails with `code`; with `persist`,
  // every write from it on fails. n = 0 fails nothing.
  void FailWrite(long n, int code, bool persist = false) {
    writes = 0;
    failAt = n;
    failCode = code;
    persistent = persist;
    failures = 0;
  }
  void Heal() { failAt = 0; }

  // Makes the layer the default one too, so connections that name no layer go through it.
  void MakeDefault() { sqlite3_vfs_register(&vfs_, 1); }
  void RestoreDefault() { sqlite3_vfs_register(base_, 1); }

  long writes = 0;    // write calls since FailWrite
  long failures = 0;  // writes refused since FailWrite

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };

  FaultVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = kName;
    vfs_.pAppData = this;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.xOpen = Open;
    vfs_.pNext = nullptr;
    methods_ = {};
    sqlite3_vfs_register(&vfs_, 0);
  }

  static FaultVfs& Of(sqlite3_vfs* v) { return *static_cast<FaultVfs*>(v->pAppData); }
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* out) {
    FaultVfs& self = Of(v);
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->base.pMethods = nullptr;
    const int rc = self.base_->xOpen(self.base_, name, ours->real, flags, out);
    if (ours->real->pMethods) {
      if (self.methods_.iVersion == 0) self.BuildMethods(*ours->real->pMethods);
      ours->base.pMethods = &self.methods_;
    }
    return rc;
  }

  // Our methods hand every call to the file's own methods (a journal's differ from the database's),
  // with a write checked first.
  void BuildMethods(const sqlite3_io_methods& real) {
    methods_ = real;
    methods_.iVersion = 3;
    methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
      return Real(f)->pMethods->xRead(Real(f), p, n, at);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      FaultVfs& self = Get();
      const long number = ++self.writes;
      if (self.failAt > 0 && (number == self.failAt || (self.persistent && number > self.failAt))) {
        ++self.failures;
        return self.failCode;
      }
      return Real(f)->pMethods->xWrite(Real(f), p, n, at);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    methods_.xSync = [](sqlite3_file* f, int flags) {
      return Real(f)->pMethods->xSync(Real(f), flags);
    };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) {
      return Real(f)->pMethods->xUnlock(Real(f), l);
    };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
      return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
    };
    methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int del) {
      return Real(f)->pMethods->xShmUnmap(Real(f), del);
    };
    methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
      return Real(f)->pMethods->xFetch(Real(f), at, n, p);
    };
    methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
      return Real(f)->pMethods->xUnfetch(Real(f), at, p);
    };
  }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  long failAt = 0;
  int failCode = SQLITE_FULL;
  bool persistent = false;
};

}  // namespace bs::testing
