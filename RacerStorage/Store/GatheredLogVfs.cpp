/*
 * Passes SQLite's calls on to another VFS, but holds back writes to the write-ahead log so that
 * neighbouring ones reach the file together. Opening a log places a LogFile in SQLite's
 * allocation, with the lower VFS's file right behind it; other files are opened by the lower VFS
 * directly and never come back through these methods. logWrite adds to one continuous run of
 * bytes, and writeGathered empties it before calls that depend on the file's contents or state.
 * The constructor registers the table of functions under a unique name, and the destructor takes
 * it out again.
 */
#include "RacerStorage/Store/GatheredLogVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "RacerStorage/Store/SqliteDatabase.h"

namespace RacerStorage {

// Lives on the heap at a fixed address, because SQLite keeps a pointer to `vfs` while it is
// registered and the callbacks find the context through pAppData.
struct GatheredLogVfs::Context {
    sqlite3_vfs vfs{};
    sqlite3_vfs* below = nullptr;
};

namespace {

// One unbroken run: the next write can join it only at offset plus the number of bytes held.
struct Gathered {
    sqlite3_int64 offset = 0;  // where `bytes` go in the file
    std::vector<unsigned char> bytes;
};

// The log as SQLite holds it: the file of the VFS beneath follows it in the same allocation.
struct LogFile {
    // Has to be the first member, since SQLite's sqlite3_file pointer is cast to LogFile.
    sqlite3_file base;
    sqlite3_file* below;
    Gathered* gathered;  // owned
};

// Valid only for files opened as a log; other files have no LogFile in front.
LogFile& logOf(sqlite3_file* file) { return *reinterpret_cast<LogFile*>(file); }
sqlite3_file* belowOf(sqlite3_file* file) { return logOf(file).below; }
sqlite3_vfs* belowVfs(sqlite3_vfs* vfs) { return static_cast<GatheredLogVfs::Context*>(vfs->pAppData)->below; }

// Writes what has gathered, in pieces no larger than SQLite's largest page: the default VFS
// writes at most 128 KiB less a byte in one call and takes a longer write for a full disk.
// The bytes are dropped either way, so a failure is reported once.
int writeGathered(sqlite3_file* file) {
    constexpr std::size_t piece = 65536;
    Gathered& gathered = *logOf(file).gathered;
    sqlite3_file* below = belowOf(file);
    int result = SQLITE_OK;
    // Stops at the first failing piece. 150000 bytes go out as 65536, 65536 and 18928, each at the
    // run's offset plus what is done.
    for (std::size_t done = 0; done < gathered.bytes.size() && result == SQLITE_OK; done += piece) {
        const std::size_t amount = std::min(piece, gathered.bytes.size() - done);
        result = below->pMethods->xWrite(below, gathered.bytes.data() + done, static_cast<int>(amount),
                                         gathered.offset + static_cast<sqlite3_int64>(done));
    }
    // Clearing keeps the vector's capacity, so the next commit can reuse the memory.
    gathered.bytes.clear();
    return result;
}

// The lower file is closed and the buffer freed even when the last write fails. That write's error
// is returned ahead of the close's, since it means log bytes were lost.
int logClose(sqlite3_file* file) {
    const int written = writeGathered(file);
    sqlite3_file* below = belowOf(file);
    const int closed = below->pMethods->xClose(below);
    delete logOf(file).gathered;
    logOf(file).gathered = nullptr;
    file->pMethods = nullptr;
    return written != SQLITE_OK ? written : closed;
}
// Success here may only mean that the bytes were gathered; a later call then reports a failure to
// write them. A 24-byte frame header at offset 32 ends at 56, so the 4096-byte page written at 56
// joins it and the next header is expected at 4152.
int logWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    Gathered& gathered = *logOf(file).gathered;
    const auto end = gathered.offset + static_cast<sqlite3_int64>(gathered.bytes.size());
    if (!gathered.bytes.empty() && offset != end) {
        // Not where the last write ended (SQLite rewrites a frame of the open transaction).
        if (const int result = writeGathered(file); result != SQLITE_OK) return result;
    }
    // Holds for the first write and for the one after each flush: an empty buffer starts a new run
    // wherever this write goes.
    if (gathered.bytes.empty()) gathered.offset = offset;
    const auto* bytes = static_cast<const unsigned char*>(data);
    gathered.bytes.insert(gathered.bytes.end(), bytes, bytes + amount);
    // Tested after the bytes are added, so the buffer can pass the limit by up to one write.
    return gathered.bytes.size() >= GatheredLogVfs::gatherLimit ? writeGathered(file) : SQLITE_OK;
}
// Every other call first writes what has gathered.
int logRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    // The range asked for may still be in memory, where the lower file would return old bytes or a
    // short read.
    if (const int result = writeGathered(file); result != SQLITE_OK) return result;
    return belowOf(file)->pMethods->xRead(belowOf(file), buffer, amount, offset);
}
int logTruncate(sqlite3_file* file, sqlite3_int64 size) {
    // Bytes written after the cut instead of before it could make the file grow again.
    if (const int result = writeGathered(file); result != SQLITE_OK) return result;
    return belowOf(file)->pMethods->xTruncate(belowOf(file), size);
}
int logSync(sqlite3_file* file, int flags) {
    // The sync covers only what the lower file has been given, so the gathered bytes must go first
    // or a commit would not be durable.
    if (const int result = writeGathered(file); result != SQLITE_OK) return result;
    return belowOf(file)->pMethods->xSync(belowOf(file), flags);
}
int logFileSize(sqlite3_file* file, sqlite3_int64* size) {
    // Otherwise the size would leave out the bytes still in memory.
    if (const int result = writeGathered(file); result != SQLITE_OK) return result;
    return belowOf(file)->pMethods->xFileSize(belowOf(file), size);
}
int logLock(sqlite3_file* file, int level) {
    if (const int result = writeGathered(file); result != SQLITE_OK) return result;
    return belowOf(file)->pMethods->xLock(belowOf(file), level);
}
int logUnlock(sqlite3_file* file, int level) {
    if (const int result = writeGathered(file); result != SQLITE_OK) return result;
    return belowOf(file)->pMethods->xUnlock(belowOf(file), level);
}
// Goes straight down without flushing, like the sector size and device characteristics below: none
// of these answers depends on the log's bytes.
int logCheckReservedLock(sqlite3_file* file, int* out) {
    return belowOf(file)->pMethods->xCheckReservedLock(belowOf(file), out);
}
int logFileControl(sqlite3_file* file, int op, void* argument) {
    if (const int result = writeGathered(file); result != SQLITE_OK) return result;
    return belowOf(file)->pMethods->xFileControl(belowOf(file), op, argument);
}
int logSectorSize(sqlite3_file* file) { return belowOf(file)->pMethods->xSectorSize(belowOf(file)); }
int logDeviceCharacteristics(sqlite3_file* file) {
    return belowOf(file)->pMethods->xDeviceCharacteristics(belowOf(file));
}

// Version 1: SQLite maps no memory and shares no index through a log file.
const sqlite3_io_methods logMethods = {
    1,      logClose,    logRead,   logWrite,      logTruncate,          logSync,       logFileSize,
    logLock, logUnlock, logCheckReservedLock, logFileControl, logSectorSize, logDeviceCharacteristics,
    nullptr, nullptr,   nullptr,   nullptr,       nullptr,              nullptr,
};

int vfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* below = belowVfs(vfs);
    // Every file but the log is the VFS beneath's own, with its own methods: it fits in the
    // room this VFS asks for.
    if (!(flags & SQLITE_OPEN_WAL)) return below->xOpen(below, name, file, flags, outFlags);
    auto& log = logOf(file);
    // Null methods tell SQLite there is nothing to close, which holds until the lower file is
    // open.
    log.base.pMethods = nullptr;
    // The first byte after LogFile, inside the room that szOsFile reserves.
    log.below = reinterpret_cast<sqlite3_file*>(&log + 1);
    log.gathered = nullptr;
    const int result = below->xOpen(below, name, log.below, flags, outFlags);
    if (log.below->pMethods) {
        // SQLite closes a file whose methods are set, even when its opening failed.
        log.gathered = new Gathered;
        log.base.pMethods = &logMethods;
    }
    return result;
}
// This and the functions below hand the lower VFS itself as the first argument, because its
// functions expect their own structure and not this one.
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    return belowVfs(vfs)->xDelete(belowVfs(vfs), name, syncFolder);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return belowVfs(vfs)->xAccess(belowVfs(vfs), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return belowVfs(vfs)->xFullPathname(belowVfs(vfs), name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) { return belowVfs(vfs)->xDlOpen(belowVfs(vfs), name); }
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) { belowVfs(vfs)->xDlError(belowVfs(vfs), size, out); }
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return belowVfs(vfs)->xDlSym(belowVfs(vfs), handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) { belowVfs(vfs)->xDlClose(belowVfs(vfs), handle); }
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return belowVfs(vfs)->xRandomness(belowVfs(vfs), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) { return belowVfs(vfs)->xSleep(belowVfs(vfs), microseconds); }
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) { return belowVfs(vfs)->xCurrentTime(belowVfs(vfs), out); }
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return belowVfs(vfs)->xGetLastError(belowVfs(vfs), size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return belowVfs(vfs)->xCurrentTimeInt64(belowVfs(vfs), out);
}

// Counts the instances to give each its own name; atomic, so two threads can't get the same
// number.
std::atomic<int> made{0};

}  // namespace

GatheredLogVfs::GatheredLogVfs(const std::optional<std::string>& below) : context_(new Context) {
    // The default VFSs are registered by this call, so the lookup needs it first; once SQLite is
    // initialised, repeating it does nothing.
    sqlite3_initialize();
    sqlite3_vfs* vfs = sqlite3_vfs_find(below ? below->c_str() : nullptr);
    // Version 2 brings the time in milliseconds, which SQLite then asks for.
    if (!vfs || vfs->iVersion < 2) {
        // A constructor that throws never gets its destructor run, so the context is freed here.
        delete context_;
        throw SqliteError(SQLITE_ERROR,
                          "no SQLite VFS named " + below.value_or("(default)") + " to write the log through");
    }
    // Must not change from here on, as zName points into this string.
    name_ = "racer-gathered-log-" + std::to_string(++made);
    context_->below = vfs;
    sqlite3_vfs& own = context_->vfs;
    own.iVersion = 2;
    // Room for both structures in one allocation: a LogFile of 24 bytes over a lower file of 120
    // asks for 144.
    own.szOsFile = static_cast<int>(sizeof(LogFile)) + vfs->szOsFile;
    own.mxPathname = vfs->mxPathname;
    own.zName = name_.c_str();
    own.pAppData = context_;
    own.xOpen = vfsOpen;
    own.xDelete = vfsDelete;
    own.xAccess = vfsAccess;
    own.xFullPathname = vfsFullPathname;
    own.xDlOpen = vfsDlOpen;
    own.xDlError = vfsDlError;
    own.xDlSym = vfsDlSym;
    own.xDlClose = vfsDlClose;
    own.xRandomness = vfsRandomness;
    own.xSleep = vfsSleep;
    own.xCurrentTime = vfsCurrentTime;
    own.xGetLastError = vfsGetLastError;
    own.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    sqlite3_vfs_register(&own, 0);
}

GatheredLogVfs::~GatheredLogVfs() {
    // SQLite's list still points into the context, so it must be unregistered before the delete.
    sqlite3_vfs_unregister(&context_->vfs);
    delete context_;
}

}  // namespace RacerStorage
