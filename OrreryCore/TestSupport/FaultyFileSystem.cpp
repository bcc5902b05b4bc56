/*
 * Runs file calls on a real file system, fails chosen ones by plan, and can put the disk into the
 * state a power loss would leave. Before its real work, an operation that can be planned asks
 * FaultPlan::next(), which counts it and returns an error or a write limit; reads, status and mode
 * calls go straight on. synced_ holds an inode's bytes at its last sync, and durable_ the names
 * and bytes a folder would come back with. sync() updates bytes, syncFolder() updates names, and
 * powerCut() rewrites the disk from durable_. mutex_ guards these records.
 */
#include "OrreryCore/TestSupport/FaultyFileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace OrreryCore {

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

fs::path folderKey(const fs::path& folder) {
    auto key = fs::absolute(folder).lexically_normal();
    if (!key.has_filename() && key.has_parent_path()) key = key.parent_path();
    return key;
}

int failWith(int error) {
    errno = error;
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The plan

FaultPlan& FaultPlan::failing(Operation operation, int nth, int error) {
    std::lock_guard lock(mutex_);
    entries_.push_back({operation, nth, error, std::nullopt, false, {}});
    return *this;
}

FaultPlan& FaultPlan::shortWrite(int nth, std::size_t bytes) {
    std::lock_guard lock(mutex_);
    // At least 1 byte, so that a caller looping over short writes still makes progress.
    entries_.push_back({Operation::write, nth, 0, std::max<std::size_t>(bytes, 1), false, {}});
    return *this;
}

FaultPlan& FaultPlan::killing(Operation operation, int nth) {
    std::lock_guard lock(mutex_);
    entries_.push_back({operation, nth, 0, std::nullopt, true, {}});
    return *this;
}

FaultPlan& FaultPlan::calling(Operation operation, int nth, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    entries_.push_back({operation, nth, 0, std::nullopt, false, std::move(action)});
    return *this;
}

FaultPlan::Outcome FaultPlan::next(Operation operation) {
    std::vector<std::function<void()>> actions;
    Outcome outcome;
    {
        std::lock_guard lock(mutex_);
        ++calls_[operation];
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            // Entries of other operations do not count down. One added with nth 3 goes 2, 1, 0 and
            // fires on the third call after it was added, then is erased, so later calls succeed
            // again. An nth of 0 or 1 fires on the next call.
            if (entry->operation != operation || --entry->remaining > 0) {
                ++entry;
                continue;
            }
            // SIGKILL cannot be caught: the process ends before the real call, with no destructor
            // run.
            if (entry->kill) ::raise(SIGKILL);
            // When several entries fire on one call, the last error and the last limit win, and
            // every action runs.
            if (entry->error != 0) outcome.error = entry->error;
            if (entry->maximumBytes) outcome.maximumBytes = entry->maximumBytes;
            if (entry->action) actions.push_back(std::move(entry->action));
            entry = entries_.erase(entry);
        }
    }
    // Outside the lock: an action may use the file layers that share this plan.
    for (auto& action : actions) action();
    return outcome;
}

int FaultPlan::calls(Operation operation) const {
    std::lock_guard lock(mutex_);
    const auto found = calls_.find(operation);
    return found == calls_.end() ? 0 : found->second;
}

// ---------------------------------------------------------------------------------------
// The file system

std::map<std::string, ino_t> FaultyFileSystem::regularFiles(const fs::path& folder) {
    std::map<std::string, ino_t> files;
    std::vector<std::string> names;
    if (real_.list(folder, names) != 0) return files;
    for (const auto& name : names) {
        struct stat info {};
        if (real_.linkStatus(folder / name, info) == 0 && S_ISREG(info.st_mode)) files.emplace(name, info.st_ino);
    }
    return files;
}

// Takes the starting picture of a folder, once: the regular files there at first sight are held to
// be durable. It has to run before the real call that changes the folder, or a file just created
// would count as one that survives a power cut.
void FaultyFileSystem::track(const fs::path& folder) {
    const auto key = folderKey(folder);
    if (durable_.contains(key)) return;
    DurableFolder durable;
    for (const auto& [name, inode] : regularFiles(key)) {
        const auto synced = synced_.find(inode);
        durable[name] = {inode, synced != synced_.end() ? synced->second : bytesOf(key / name)};
    }
    durable_.emplace(key, std::move(durable));
}

void FaultyFileSystem::detach(const fs::path& path) {
    // The name's file goes away with it, and the system may give its inode to a new file:
    // durable names that held it keep their bytes but no longer follow that inode.
    struct stat info {};
    if (real_.linkStatus(path, info) != 0 || !S_ISREG(info.st_mode)) return;
    synced_.erase(info.st_ino);
    for (auto& [folder, files] : durable_) {
        for (auto& [name, file] : files) {
            if (file.inode == info.st_ino) file.inode = 0;
        }
    }
}

int FaultyFileSystem::open(const fs::path& path, int flags, mode_t mode) {
    // The plan is asked before mutex_ is taken, here and in the calls below, so a planned action
    // can use this file system itself.
    if (const auto outcome = plan_.next(Operation::open); outcome.error) return failWith(outcome.error);
    std::lock_guard lock(mutex_);
    track(path.parent_path());
    const int fd = real_.open(path, flags, mode);
    if (fd >= 0) open_[fd] = path;
    return fd;
}

int FaultyFileSystem::createTemporary(std::string& pattern) {
    if (const auto outcome = plan_.next(Operation::open); outcome.error) return failWith(outcome.error);
    std::lock_guard lock(mutex_);
    track(fs::path(pattern).parent_path());
    const int fd = real_.createTemporary(pattern);
    if (fd >= 0) open_[fd] = pattern;
    return fd;
}

ssize_t FaultyFileSystem::write(int fd, const char* data, std::size_t size) {
    const auto outcome = plan_.next(Operation::write);
    if (outcome.error) return failWith(outcome.error);
    if (outcome.maximumBytes) size = std::min(size, *outcome.maximumBytes);
    return real_.write(fd, data, size);
}

ssize_t FaultyFileSystem::read(int fd, char* buffer, std::size_t size) { return real_.read(fd, buffer, size); }

ssize_t FaultyFileSystem::readAt(int fd, char* buffer, std::size_t size, off_t at) {
    return real_.readAt(fd, buffer, size, at);
}

int FaultyFileSystem::truncate(int fd, off_t size) {
    if (const auto outcome = plan_.next(Operation::truncate); outcome.error) return failWith(outcome.error);
    return real_.truncate(fd, size);
}

int FaultyFileSystem::sync(int fd) {
    if (const auto outcome = plan_.next(Operation::sync); outcome.error) return failWith(outcome.error);
    if (real_.sync(fd) != 0) return -1;
    struct stat info {};
    if (real_.status(fd, info) != 0) return -1;
    // Reading through /proc finds the file by its descriptor, whatever its name is by now, and
    // opens it anew, so the caller's position does not move.
    const auto bytes = bytesOf("/proc/self/fd/" + std::to_string(fd));
    std::lock_guard lock(mutex_);
    recordSynced(info.st_ino, bytes);
    return 0;
}

// Syncing a file saves its bytes but not its name: durable names that follow the inode get the new
// bytes, while a new name waits for recordFolderSynced().
void FaultyFileSystem::recordSynced(ino_t inode, const std::string& bytes) {
    synced_[inode] = bytes;
    for (auto& [folder, files] : durable_) {
        for (auto& [name, file] : files) {
            if (file.inode == inode) file.bytes = bytes;
        }
    }
}

int FaultyFileSystem::syncFolder(const fs::path& folder) {
    if (const auto outcome = plan_.next(Operation::syncFolder); outcome.error) return failWith(outcome.error);
    if (real_.syncFolder(folder) != 0) return -1;
    std::lock_guard lock(mutex_);
    recordFolderSynced(folder);
    return 0;
}

void FaultyFileSystem::recordFolderSynced(const fs::path& folder) {
    const auto key = folderKey(folder);
    // For a folder not seen before, this takes the starting picture, so its present files keep
    // their bytes below instead of coming out empty.
    track(key);
    // Taken, not copied: the folder's entry is replaced below, and its bytes may be megabytes.
    const DurableFolder before = std::move(durable_[key]);
    DurableFolder now;
    for (const auto& [name, inode] : regularFiles(key)) {
        std::string bytes;  // a file never synced holds no bytes durably
        if (const auto synced = synced_.find(inode); synced != synced_.end()) {
            bytes = synced->second;
        } else {
            // No sync was recorded for this inode, but the folder may have held it durably,
            // perhaps under another name: an old file that was renamed keeps its bytes.
            for (const auto& [oldName, file] : before) {
                if (file.inode == inode) bytes = file.bytes;
            }
        }
        now[name] = {inode, std::move(bytes)};
    }
    durable_[key] = std::move(now);
    // The names of the folders made in it reached storage with it.
    madeFolders_.erase(key);
}

void FaultyFileSystem::noteOpening(const fs::path& path) {
    std::lock_guard lock(mutex_);
    track(path.parent_path());
}

void FaultyFileSystem::noteSynced(const fs::path& path) {
    struct stat info {};
    if (real_.status(path, info) != 0) return;
    const auto bytes = bytesOf(path);
    std::lock_guard lock(mutex_);
    track(path.parent_path());
    recordSynced(info.st_ino, bytes);
}

void FaultyFileSystem::noteFolderSynced(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    recordFolderSynced(folder);
}

int FaultyFileSystem::close(int fd) {
    const auto outcome = plan_.next(Operation::close);
    {
        // Forgotten before the real close: once closed, the number may go to another thread's new
        // file, and erasing it then would lose that entry.
        std::lock_guard lock(mutex_);
        open_.erase(fd);
    }
    // A failed close still releases the descriptor, as on Linux.
    const int result = real_.close(fd);
    return outcome.error ? failWith(outcome.error) : result;
}

int FaultyFileSystem::status(int fd, struct stat& out) { return real_.status(fd, out); }

int FaultyFileSystem::setMode(int fd, mode_t mode) { return real_.setMode(fd, mode); }

int FaultyFileSystem::rename(const fs::path& from, const fs::path& to) {
    if (const auto outcome = plan_.next(Operation::rename); outcome.error) return failWith(outcome.error);
    std::lock_guard lock(mutex_);
    track(from.parent_path());
    track(to.parent_path());
    struct stat source {};
    struct stat target {};
    const bool same = real_.linkStatus(from, source) == 0 && real_.linkStatus(to, target) == 0 &&
                      source.st_ino == target.st_ino;
    // A rename onto the same file changes nothing, so its bytes go on being followed. Otherwise
    // the old target is let go, yet its durable name stays until the folder is synced: if "a" held
    // "1" and a synced temporary file with "2" replaces it, a power cut brings back "1" before
    // syncFolder() and "2" after it.
    if (!same) detach(to);
    return real_.rename(from, to);
}

int FaultyFileSystem::unlink(const fs::path& path) {
    if (const auto outcome = plan_.next(Operation::unlink); outcome.error) return failWith(outcome.error);
    std::lock_guard lock(mutex_);
    track(path.parent_path());
    // The durable name and bytes stay on record, so until the folder is synced a power cut brings
    // the file back.
    detach(path);
    return real_.unlink(path);
}

int FaultyFileSystem::makeFolder(const fs::path& path, mode_t mode) {
    if (const auto outcome = plan_.next(Operation::makeFolder); outcome.error) return failWith(outcome.error);
    // A folder that existed already fails here and is not noted, so a power cut does not remove it
    // as a new one.
    if (real_.makeFolder(path, mode) != 0) return -1;
    std::lock_guard lock(mutex_);
    const auto key = folderKey(path);
    madeFolders_[key.parent_path()].insert(key.filename().string());
    return 0;
}

int FaultyFileSystem::setMode(const fs::path& path, mode_t mode) { return real_.setMode(path, mode); }

int FaultyFileSystem::status(const fs::path& path, struct stat& out) { return real_.status(path, out); }

int FaultyFileSystem::linkStatus(const fs::path& path, struct stat& out) { return real_.linkStatus(path, out); }

int FaultyFileSystem::list(const fs::path& folder, std::vector<std::string>& names) {
    if (const auto outcome = plan_.next(Operation::list); outcome.error) return failWith(outcome.error);
    return real_.list(folder, names);
}

void FaultyFileSystem::powerCut() {
    std::lock_guard lock(mutex_);
    // Works on real_ directly, so nothing here is counted or failed by the plan. Descriptors the
    // caller still holds are closed and must not be used again.
    for (const auto& [fd, path] : open_) real_.close(fd);
    open_.clear();
    synced_.clear();
    // Folders whose names never reached their parent go whole, with what is inside them.
    std::vector<fs::path> lost;
    for (const auto& [parent, names] : madeFolders_) {
        for (const auto& name : names) lost.push_back(parent / name);
    }
    const auto inLost = [&lost](const fs::path& path) {
        const std::string text = path.string();
        return std::any_of(lost.begin(), lost.end(), [&text](const fs::path& folder) {
            return text == folder.string() || text.starts_with(folder.string() + "/");
        });
    };
    std::erase_if(durable_, [&](const auto& entry) { return inLost(entry.first); });
    madeFolders_.clear();
    for (const auto& folder : lost) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    for (auto& [folder, files] : durable_) {
        const auto present = regularFiles(folder);
        for (const auto& [name, inode] : present) {
            const auto kept = files.find(name);
            // A name goes when it was not durable, or when it now leads to a different file from
            // the durable one; the latter is made afresh below.
            if (kept == files.end() || kept->second.inode != inode) real_.unlink(folder / name);
        }
        for (auto& [name, file] : files) {
            const auto path = folder / name;
            // The mode 0600 applies to files made again; one still in place keeps its own mode and
            // is emptied, then refilled.
            const int fd = real_.open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0) continue;
            std::size_t done = 0;
            while (done < file.bytes.size()) {
                const auto written = real_.write(fd, file.bytes.data() + done, file.bytes.size() - done);
                if (written <= 0) break;
                done += static_cast<std::size_t>(written);
            }
            struct stat info {};
            // A file made again may have a new inode. Noting it with its bytes makes the restored
            // state the starting point for later syncs and power cuts.
            if (real_.status(fd, info) == 0) file.inode = info.st_ino;
            real_.close(fd);
            synced_[file.inode] = file.bytes;
        }
    }
}

}  // namespace OrreryCore
