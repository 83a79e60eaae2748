/*
 * Makes one chosen file step fail at its nth occurrence, both in SQLite's own file work and in the
 * calls made through PrivateFileAccess. Constructing the object registers a changed copy of
 * SQLite's default VFS as the new default, so connections opened afterwards run through the
 * functions here. Each function that stands for a step first asks Fails, which counts it, and
 * otherwise hands the call to the real file; locks, sizes and the like pass straight through.
 * Connections must be closed before the object goes, since the file functions reach the counts
 * through a global pointer that the destructor clears.
 */
#include "tests/support/cache_file_faults.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "core/files/in_out_error.h"
#include "core/files/posix/posix_io_codes.h"

namespace identity::test {

namespace {

// The faults that live. SQLite hands a VFS's functions the VFS alone, whose own data must stay the
// real VFS's (its functions are called with it), so the faults are found here.
const CacheFileFaults* live = nullptr;
sqlite3_vfs* real = nullptr;

// A file of ours: the methods SQLite calls, then the real VFS's file, in the room SQLite gives.
struct FaultFile {
  // Must stay the first member: SQLite passes a pointer to it, and Inner casts that back to the
  // whole FaultFile.
  sqlite3_file base;
  sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->inner; }
const sqlite3_io_methods& Real(sqlite3_file* file) { return *Inner(file)->pMethods; }
// Asking also counts the step, so each operation may ask only once.
bool Fails(CacheFileStep step) { return live->Fails(step); }

int Close(sqlite3_file* file) { return Real(file).xClose(Inner(file)); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  if (Fails(CacheFileStep::Read)) return SQLITE_IOERR_READ;
  return Real(file).xRead(Inner(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset) {
  // The fault comes before the real write, so none of the bytes reach the file.
  if (Fails(CacheFileStep::Write)) return SQLITE_IOERR_WRITE;
  return Real(file).xWrite(Inner(file), bytes, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (Fails(CacheFileStep::Truncate)) return SQLITE_IOERR_TRUNCATE;
  return Real(file).xTruncate(Inner(file), size);
}
int Sync(sqlite3_file* file, int flags) {
  if (Fails(CacheFileStep::Sync)) return SQLITE_IOERR_FSYNC;
  return Real(file).xSync(Inner(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file).xFileSize(Inner(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file).xLock(Inner(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file).xUnlock(Inner(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) { return Real(file).xCheckReservedLock(Inner(file), out); }
int FileControl(sqlite3_file* file, int op, void* argument) {
  return Real(file).xFileControl(Inner(file), op, argument);
}
int SectorSize(sqlite3_file* file) { return Real(file).xSectorSize(Inner(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file).xDeviceCharacteristics(Inner(file)); }
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
  if (Fails(CacheFileStep::MapShared)) return SQLITE_IOERR_SHMMAP;
  return Real(file).xShmMap(Inner(file), region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
  return Real(file).xShmLock(Inner(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file).xShmBarrier(Inner(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Real(file).xShmUnmap(Inner(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
  return Real(file).xFetch(Inner(file), offset, amount, pages);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
  return Real(file).xUnfetch(Inner(file), offset, pages);
}

// The methods of each version, as the real file's are: SQLite calls no method its version lacks.
constexpr sqlite3_io_methods MethodsOfVersion(int version) {
  // The order is that of the fields of sqlite3_io_methods. Version 1 ends at
  // DeviceCharacteristics, version 2 adds the four Shm methods, and version 3 adds Fetch and
  // Unfetch.
  return {version,
          Close,
          Read,
          Write,
          Truncate,
          Sync,
          FileSize,
          Lock,
          Unlock,
          CheckReservedLock,
          FileControl,
          SectorSize,
          DeviceCharacteristics,
          ShmMap,
          ShmLock,
          ShmBarrier,
          ShmUnmap,
          Fetch,
          Unfetch};
}
// Indexed by version less one, so version 2 is at index 1; Open clamps a higher version than 3 to
// the last table. Static, because open files keep pointers into it.
constexpr std::array kMethods{MethodsOfVersion(1), MethodsOfVersion(2), MethodsOfVersion(3)};

int Open(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<FaultFile*>(file);
  // Null until the real file is open, so that SQLite won't call Close on an inner file that was
  // never opened.
  ours->base.pMethods = nullptr;
  ours->inner = reinterpret_cast<sqlite3_file*>(ours + 1);
  if (Fails(CacheFileStep::Open)) return SQLITE_CANTOPEN;
  const int code = real->xOpen(real, name, ours->inner, flags, outFlags);
  // SQLite closes a file whose methods are set even when its opening failed.
  if (ours->inner->pMethods != nullptr)
    ours->base.pMethods = &kMethods[static_cast<std::size_t>(std::clamp(ours->inner->pMethods->iVersion, 1, 3) - 1)];
  return code;
}

int Delete(sqlite3_vfs* /*vfs*/, const char* name, int syncFolder) {
  if (Fails(CacheFileStep::Delete)) return SQLITE_IOERR_DELETE;
  return real->xDelete(real, name, syncFolder);
}

}  // namespace

struct CacheFileFaults::SqliteFiles {
  sqlite3_vfs vfs{};
};

std::string_view CacheFileStepName(CacheFileStep step) {
  // Indexed by the step's value, so the names must follow the enum's order.
  constexpr std::array<std::string_view, kCacheFileSteps.size()> kNames{
      "create", "glance", "open", "read", "write", "truncate", "sync", "delete", "map shared memory"};
  return kNames[static_cast<std::size_t>(step)];
}

CacheFileFaults::CacheFileFaults(const PrivateFileAccess& files)
    : files_(files), sqlite_(std::make_unique<SqliteFiles>()) {
  // Thrown before anything is registered, so the instance already live keeps working.
  if (live != nullptr) throw std::logic_error("one CacheFileFaults at a time");
  real = sqlite3_vfs_find(nullptr);
  // The real VFS's other functions, which take it by its data, as they are.
  sqlite_->vfs = *real;
  sqlite_->vfs.pNext = nullptr;
  sqlite_->vfs.zName = "identity-test-faults";
  // SQLite allocates this many bytes per file: were FaultFile 16 bytes and the real file 120, it
  // would give 136, with the inner file starting at byte 16.
  sqlite_->vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
  sqlite_->vfs.xOpen = Open;
  sqlite_->vfs.xDelete = Delete;
  // Set before registering, as Open reads it from the first call on.
  live = this;
  sqlite3_vfs_register(&sqlite_->vfs, 1);
}

CacheFileFaults::~CacheFileFaults() {
  sqlite3_vfs_unregister(&sqlite_->vfs);
  sqlite3_vfs_register(real, 1);  // SQLite would pick any VFS as its default otherwise
  live = nullptr;
}

// Counting starts afresh here: FailAt(CacheFileStep::Write, 3) lets two writes through, fails the
// third and lets the fourth through. With nth 0 nothing fails.
void CacheFileFaults::FailAt(CacheFileStep step, int nth) {
  failing_ = step;
  nth_ = nth;
  taken_.fill(0);
  failed_ = false;
}

bool CacheFileFaults::Fails(CacheFileStep step) const {
  const int taken = ++taken_[static_cast<std::size_t>(step)];
  if (nth_ == 0 || step != failing_ || taken != nth_) return false;
  failed_ = true;
  return true;
}

bool CacheFileFaults::CreatePrivate(const std::string& name) const {
  if (Fails(CacheFileStep::Create)) ThrowIoError(EIO, name);
  return files_.CreatePrivate(name);
}

FileGlance CacheFileFaults::Glance(const std::string& name, std::size_t headBytes) const {
  if (Fails(CacheFileStep::Glance)) ThrowIoError(EIO, name);
  return files_.Glance(name, headBytes);
}

std::optional<FileMark> CacheFileFaults::Mark(const std::string& name) const {
  // Shares its count with Glance and MarkOfFolder: after one Glance, this is the second such step.
  if (Fails(CacheFileStep::Glance)) ThrowIoError(EIO, name);
  return files_.Mark(name);
}

FileMark CacheFileFaults::MarkOfFolder(const std::string& name) const {
  if (Fails(CacheFileStep::Glance)) ThrowIoError(EIO, name);
  return files_.MarkOfFolder(name);
}

}  // namespace identity::test
