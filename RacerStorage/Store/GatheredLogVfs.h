#pragma once
// A SQLite VFS for the save database's own connection: the same as the VFS it is made over,
// except that the write-ahead log's writes are gathered in memory and reach the file
// together (in writes of up to 64 KiB) when SQLite next does anything else with the log
// (syncs, reads, truncates, asks its size, closes it), or when a megabyte has gathered.
// SQLite writes each page of a commit to the log as two writes (the frame's header, then the
// page): two hundred system calls for a commit of a few dozen rows, where gathered they are
// a handful. What a commit writes is on file before its sync, as before, and only after the
// sync does SQLite tell readers the commit is there, so other connections and the log's
// recovery see the bytes they saw before. A write that fails is reported by the call that
// writes the gathered bytes, and fails the commit.
//
// Made for a connection with full syncs (`PRAGMA synchronous=FULL`, which syncs the log at
// every commit); the database file and every other file go straight to the VFS beneath.

#include <cstddef>
#include <optional>
#include <string>

namespace RacerStorage {

class GatheredLogVfs {
public:
    // Registers the VFS (not as the default) over the one named `below`, else the default
    // one, under a name of its own. Throws `SqliteError` when there is no such VFS.
    explicit GatheredLogVfs(const std::optional<std::string>& below = std::nullopt);
    // Unregisters it: every connection opened through it must be closed by then.
    ~GatheredLogVfs();
    GatheredLogVfs(const GatheredLogVfs&) = delete;
    GatheredLogVfs& operator=(const GatheredLogVfs&) = delete;

    const std::string& name() const { return name_; }

    // Gathered bytes reach the file at this size at the latest.
    static constexpr std::size_t gatherLimit = std::size_t{1} << 20;

    struct Context;

private:
    std::string name_;
    Context* context_;
};

}  // namespace RacerStorage
