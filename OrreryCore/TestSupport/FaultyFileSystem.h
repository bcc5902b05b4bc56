#pragma once
// A real file system with a fault plan and a power cut, for tests of code that must stay
// sound when the disk fails: disk full, short writes, a failed sync or rename, and a
// machine that stops before what was written reached storage.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "OrreryCore/FileSystem.h"

namespace OrreryCore {

// Which calls fail, and how; safe to use from several threads. Shared with every file
// layer that takes the same plan (the save database's file shim as well).
class FaultPlan {
public:
    enum class Operation { open, write, truncate, sync, syncFolder, close, rename, unlink, makeFolder, list };

    // The nth call of the operation from now on (1: the next one) fails with errno
    // `error` and touches nothing. Each entry is used once.
    FaultPlan& failing(Operation operation, int nth, int error);
    // The nth write from now on writes at most `bytes` bytes (at least 1).
    FaultPlan& shortWrite(int nth, std::size_t bytes);
    // At the nth call of the operation from now on the process kills itself (SIGKILL)
    // before the call does anything: a crash at an exact point of a save, for a test's
    // child process.
    FaultPlan& killing(Operation operation, int nth);
    // At the nth call of the operation from now on the action runs before the call does
    // anything (a test's child process cuts the power there and exits).
    FaultPlan& calling(Operation operation, int nth, std::function<void()> action);

    struct Outcome {
        int error = 0;                         // 0: the call goes ahead
        std::optional<std::size_t> maximumBytes;  // a write cut short
    };
    // Counts one call of the operation and answers what the plan says for it.
    Outcome next(Operation operation);
    // How often the operation was called since the plan was made.
    int calls(Operation operation) const;

private:
    struct Entry {
        Operation operation;
        int remaining;  // calls of the operation until this one
        int error;
        std::optional<std::size_t> maximumBytes;
        bool kill = false;
        std::function<void()> action = {};
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::map<Operation, int> calls_;
};

// The real file system under a fault plan. It also keeps a durable copy of what a storage
// device would hold for every folder touched through it: each file's bytes as of its last
// sync, and each folder's names as of the folder's last sync (a folder's state when first
// touched counts as durable). powerCut() closes every descriptor opened through it and
// puts each touched folder back to that durable state: names created or renamed in since
// the folder's last sync disappear, names removed or replaced since then come back, and
// every file keeps only the bytes of its last sync. A folder made through it since its
// parent's last sync disappears with everything in it; other sub-folders are left as they
// are.
class FaultyFileSystem : public FileSystem {
public:
    using Operation = FaultPlan::Operation;

    FaultPlan& plan() { return plan_; }
    void powerCut();

    // For a layer that reaches some files through calls of its own (the save database's
    // file shim), so that the power cut treats those files as it treats its own: a file
    // is about to be opened or created (its folder is followed from now on); a file's bytes
    // reached storage; a folder's names reached storage.
    void noteOpening(const std::filesystem::path& path);
    void noteSynced(const std::filesystem::path& path);
    void noteFolderSynced(const std::filesystem::path& folder);

    int open(const std::filesystem::path& path, int flags, mode_t mode) override;
    int createTemporary(std::string& pattern) override;
    ssize_t write(int fd, const char* data, std::size_t size) override;
    ssize_t read(int fd, char* buffer, std::size_t size) override;
    ssize_t readAt(int fd, char* buffer, std::size_t size, off_t at) override;
    int truncate(int fd, off_t size) override;
    int sync(int fd) override;
    int syncFolder(const std::filesystem::path& folder) override;
    int close(int fd) override;
    int status(int fd, struct stat& out) override;
    int setMode(int fd, mode_t mode) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int unlink(const std::filesystem::path& path) override;
    int makeFolder(const std::filesystem::path& path, mode_t mode) override;
    int setMode(const std::filesystem::path& path, mode_t mode) override;
    int status(const std::filesystem::path& path, struct stat& out) override;
    int linkStatus(const std::filesystem::path& path, struct stat& out) override;
    int list(const std::filesystem::path& folder, std::vector<std::string>& names) override;

private:
    struct DurableFile {
        ino_t inode = 0;
        std::string bytes;
    };
    using DurableFolder = std::map<std::string, DurableFile>;

    // These hold mutex_.
    void track(const std::filesystem::path& folder);
    void detach(const std::filesystem::path& path);
    void recordSynced(ino_t inode, const std::string& bytes);
    void recordFolderSynced(const std::filesystem::path& folder);
    std::map<std::string, ino_t> regularFiles(const std::filesystem::path& folder);

    PosixFileSystem real_;
    FaultPlan plan_;
    std::mutex mutex_;
    std::map<std::filesystem::path, DurableFolder> durable_;
    std::map<ino_t, std::string> synced_;  // each file's bytes at its last sync
    std::map<int, std::filesystem::path> open_;
    // Folder → names of the sub-folders made in it since its last sync.
    std::map<std::filesystem::path, std::set<std::string>> madeFolders_;
};

}  // namespace OrreryCore
