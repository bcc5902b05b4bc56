/*
 * Registers an SQLite VFS that wraps the default one and lets a fault plan fail chosen calls.
 * Opening, writing, truncating, syncing and deleting ask the plan first, and a planned error
 * returns before the real VFS is touched; the other calls go straight through. Each open file is a
 * `ShimFile` with the default VFS's file behind it, and `shimMethods` leads SQLite's calls from
 * one to the other. When built over a `FaultyFileSystem`, it also reports opens and successful
 * syncs there. The plan and file system are borrowed and must outlive this object, and connections
 * using the VFS must be closed before it is destroyed.
 */
#include "RacerStorage/TestSupport/FaultySqliteVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace RacerStorage {

using Operation = OrreryCore::FaultPlan::Operation;

// SQLite keeps the address of `vfs` while it is registered, so this sits on the heap and stays in
// place. `plan` and `files` are not owned; `files` is null when only a plan was given.
struct FaultySqliteVfs::Context {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    OrreryCore::FaultPlan* plan = nullptr;
    OrreryCore::FaultyFileSystem* files = nullptr;
};

namespace {

// Our file: the default VFS's file follows it in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite holds a `sqlite3_file*`, and the shim functions cast it
    // back to `ShimFile*`.
    sqlite3_file base;
    sqlite3_file* real;
    OrreryCore::FaultPlan* plan;
    OrreryCore::FaultyFileSystem* files;
    // Owned; null when not reported (no file system, or a nameless temporary file).
    std::string* path;
    // A journal or log SQLite created: its folder is synced with its first sync.
    bool syncsFolder;
};

FaultySqliteVfs::Context& contextOf(sqlite3_vfs* vfs) { return *static_cast<FaultySqliteVfs::Context*>(vfs->pAppData); }

// The error the plan chose for this call, as SQLite's code; SQLITE_OK when the call goes on.
int planned(OrreryCore::FaultPlan& plan, Operation operation, int ioError) {
    // The plan is asked once per call. A full disk has its own SQLite code whatever the operation;
    // any other error takes the caller's code, so EIO on a write becomes SQLITE_IOERR_WRITE.
    const int error = plan.next(operation).error;
    if (error == 0) return SQLITE_OK;
    if (error == ENOSPC) return SQLITE_FULL;
    return ioError;
}

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

OrreryCore::FaultPlan& planOf(sqlite3_file* file) { return *reinterpret_cast<ShimFile*>(file)->plan; }

int shimClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    // The real file has no methods when its open never got far enough to need closing.
    const int result = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    file->pMethods = nullptr;
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite frees this memory without running a destructor, so the string must be deleted here.
    delete shim->path;
    shim->path = nullptr;
    return result;
}
int shimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
int shimWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // A planned error fails the whole write: no part of the data reaches the file.
    if (const int error = planned(planOf(file), Operation::write, SQLITE_IOERR_WRITE); error != SQLITE_OK) return error;
    return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset);
}
int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int error = planned(planOf(file), Operation::truncate, SQLITE_IOERR_TRUNCATE); error != SQLITE_OK) {
        return error;
    }
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int shimSync(sqlite3_file* file, int flags) {
    if (const int error = planned(planOf(file), Operation::sync, SQLITE_IOERR_FSYNC); error != SQLITE_OK) return error;
    const int result = realOf(file)->pMethods->xSync(realOf(file), flags);
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // Only a sync that really succeeded is reported; a planned or real failure leaves the file
    // counted as not synced.
    if (result == SQLITE_OK && shim->path) {
        const std::filesystem::path path(*shim->path);
        shim->files->noteSynced(path);
        if (shim->syncsFolder) {
            shim->files->noteFolderSynced(path.parent_path());
            // Cleared so that later syncs of the same file report the file alone.
            shim->syncsFolder = false;
        }
    }
    return result;
}
int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int shimLock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xLock(realOf(file), level); }
int shimUnlock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xUnlock(realOf(file), level); }
int shimCheckReservedLock(sqlite3_file* file, int* out) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}
int shimFileControl(sqlite3_file* file, int op, void* argument) {
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}
int shimSectorSize(sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); }
int shimDeviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
// The shared-memory and memory-map calls exist from method versions 2 and 3 on.
bool realHas(sqlite3_file* file, int version) { return realOf(file)->pMethods->iVersion >= version; }

int shimShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    // `shimMethods` claims version 3 for every file, so SQLite may make these calls even when the
    // real file's methods are older. The version is checked before pointers that an older table
    // does not have are used.
    if (!realHas(file, 2)) return SQLITE_IOERR_SHMMAP;
    return realOf(file)->pMethods->xShmMap(realOf(file), page, size, extend, out);
}
int shimShmLock(sqlite3_file* file, int offset, int n, int flags) {
    if (!realHas(file, 2)) return SQLITE_IOERR_SHMLOCK;
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* file) {
    if (realHas(file, 2)) realOf(file)->pMethods->xShmBarrier(realOf(file));
}
int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    // Nothing was mapped through an older file, so there is nothing to undo.
    if (!realHas(file, 2)) return SQLITE_OK;
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}
int shimFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    if (!realHas(file, 3)) {
        *out = nullptr;  // no mapping: SQLite reads the page instead
        return SQLITE_OK;
    }
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, out);
}
int shimUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    if (!realHas(file, 3)) return SQLITE_OK;
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

// Filled by position, so the order must follow `sqlite3_io_methods`. Swapping two entries of the
// same signature, such as lock and unlock, would still compile. One table serves all files, as
// their state is in `ShimFile`.
const sqlite3_io_methods shimMethods = {
    3,           shimClose,        shimRead,        shimWrite,        shimTruncate,
    shimSync,    shimFileSize,     shimLock,        shimUnlock,       shimCheckReservedLock,
    shimFileControl, shimSectorSize, shimDeviceCharacteristics, shimShmMap, shimShmLock,
    shimShmBarrier, shimShmUnmap,  shimFetch,       shimUnfetch,
};

int vfsOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto& context = contextOf(vfs);
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose after a failed open if the methods are set. Null from the start means a
    // planned error needs no close.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->plan = context.plan;
    shim->files = context.files;
    shim->path = nullptr;
    shim->syncsFolder = false;
    if (const int error = planned(*context.plan, Operation::open, SQLITE_CANTOPEN); error != SQLITE_OK) return error;
    // Temporary files, which have no name or are deleted on close, are not reported.
    const bool reported = context.files && name && !(flags & SQLITE_OPEN_DELETEONCLOSE);
    bool created = false;
    if (reported) {
        std::error_code ignored;
        // Must be asked before the real open, after which the file exists either way.
        created = (flags & SQLITE_OPEN_CREATE) && !std::filesystem::exists(name, ignored);
        context.files->noteOpening(name);
    }
    const int result = context.real->xOpen(context.real, name, shim->real, flags, outFlags);
    // Looks at the methods and not at `result`: a failed open may still set them, and then SQLite
    // must reach `shimClose` for the real file to be closed.
    if (shim->real->pMethods) {
        shim->base.pMethods = &shimMethods;
        if (reported) {
            shim->path = new std::string(name);
            // A journal created by this open gets the flag; a log that already existed, or the
            // main database, does not.
            shim->syncsFolder = created && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL));
        }
    }
    return result;
}
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    auto& context = contextOf(vfs);
    if (const int error = planned(*context.plan, Operation::unlink, SQLITE_IOERR_DELETE); error != SQLITE_OK) {
        return error;
    }
    const int result = context.real->xDelete(context.real, name, syncFolder);
    // The folder is reported only when SQLite asked for it to be synced with the delete; otherwise
    // the removal may not have reached the disk yet.
    if (result == SQLITE_OK && syncFolder && context.files && name) {
        context.files->noteFolderSynced(std::filesystem::path(name).parent_path());
    }
    return result;
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    // The real VFS gets its own pointer, here and in the calls below, because it may read its
    // private data through it.
    return contextOf(vfs).real->xAccess(contextOf(vfs).real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return contextOf(vfs).real->xFullPathname(contextOf(vfs).real, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) { return contextOf(vfs).real->xDlOpen(contextOf(vfs).real, name); }
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) { contextOf(vfs).real->xDlError(contextOf(vfs).real, size, out); }
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return contextOf(vfs).real->xDlSym(contextOf(vfs).real, handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) { contextOf(vfs).real->xDlClose(contextOf(vfs).real, handle); }
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return contextOf(vfs).real->xRandomness(contextOf(vfs).real, size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) { return contextOf(vfs).real->xSleep(contextOf(vfs).real, microseconds); }
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) { return contextOf(vfs).real->xCurrentTime(contextOf(vfs).real, out); }
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return contextOf(vfs).real->xGetLastError(contextOf(vfs).real, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    // This entry exists from VFS version 2 on, which `registerOver` checks before wrapping.
    return contextOf(vfs).real->xCurrentTimeInt64(contextOf(vfs).real, out);
}

// Only counts up, so a name is not used again after its VFS is gone.
std::atomic<int> registered{0};

}  // namespace

FaultySqliteVfs::FaultySqliteVfs(OrreryCore::FaultPlan& plan) : context_(new Context) { registerOver(plan, nullptr); }

FaultySqliteVfs::FaultySqliteVfs(OrreryCore::FaultyFileSystem& files) : context_(new Context) {
    registerOver(files.plan(), &files);
}

void FaultySqliteVfs::registerOver(OrreryCore::FaultPlan& plan, OrreryCore::FaultyFileSystem* files) {
    sqlite3_initialize();
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (!real || real->iVersion < 2) {
        // The destructor does not run when a constructor throws, so the context is freed here.
        delete context_;
        throw std::runtime_error("no default SQLite VFS to wrap");
    }
    // The first instance is "racer-faulty-1". `zName` below points into this string, so it must
    // not change while the VFS is registered.
    name_ = "racer-faulty-" + std::to_string(++registered);
    context_->real = real;
    context_->plan = &plan;
    context_->files = files;
    sqlite3_vfs& vfs = context_->vfs;
    // Version 2 keeps SQLite from using the system-call entries of version 3, which stay null
    // here.
    vfs.iVersion = 2;
    // SQLite allocates this much per file, room for both parts. With 8-byte pointers `ShimFile`
    // takes 48 bytes (five pointers, a bool and padding), so the real file starts at byte 48.
    vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = name_.c_str();
    vfs.pAppData = context_;
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 0 leaves the default VFS as it was: a connection must ask for this one by name, and the
    // next instance again finds the real one to wrap.
    sqlite3_vfs_register(&vfs, 0);
}

FaultySqliteVfs::~FaultySqliteVfs() {
    // Unregistered first, as SQLite's list still points into the context.
    sqlite3_vfs_unregister(&context_->vfs);
    delete context_;
}

}  // namespace RacerStorage
