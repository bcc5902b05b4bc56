#pragma once
// A SQLite VFS that works like the default one but fails on purpose: it takes the same
// fault plan as the faulty file system, so a test can make the database's own file calls
// fail (opening, writing, truncating, syncing, deleting) or kill the process at one of
// them, exactly as it does the store's other files. A store opens its connections
// through it by name (RacerStoreOptions::vfs).
//
// Made over a faulty file system, it also tells that file system what reached storage,
// so that its power cut treats the database's files like the store's others: a file's
// bytes at each sync; the folder's names when SQLite syncs the folder (at the first sync
// of a journal or log it created, and when it deletes one with a folder sync). SQLite's
// shared-memory index never reaches storage: the power cut leaves it as it was in memory,
// and SQLite rebuilds it on the next opening.

#include <string>

#include "OrreryCore/TestSupport/FaultyFileSystem.h"

struct sqlite3_vfs;

namespace RacerStorage {

class FaultySqliteVfs {
public:
    // Registers the VFS under a name of its own (not as the default).
    explicit FaultySqliteVfs(OrreryCore::FaultPlan& plan);
    // With the file system's plan, reporting to it what reached storage.
    explicit FaultySqliteVfs(OrreryCore::FaultyFileSystem& files);
    // Unregisters it; every connection opened through it must be closed by then.
    ~FaultySqliteVfs();
    FaultySqliteVfs(const FaultySqliteVfs&) = delete;
    FaultySqliteVfs& operator=(const FaultySqliteVfs&) = delete;

    const std::string& name() const { return name_; }

    struct Context;

private:
    void registerOver(OrreryCore::FaultPlan& plan, OrreryCore::FaultyFileSystem* files);

    std::string name_;
    Context* context_;
};

}  // namespace RacerStorage
