#pragma once
// A SQLite VFS that works like the default one but fails on purpose: it takes the same
// fault plan as the faulty file system, so a test can make the database's own file calls
// fail (opening, writing, syncing, deleting) exactly as it does the store's other files.
// A store opens its connections through it by name (RacerStoreOptions::vfs).

#include <string>

#include "OrreryCore/FaultyFileSystem.h"

struct sqlite3_vfs;

namespace RacerStorage {

class FaultySqliteVfs {
public:
    // Registers the VFS under a name of its own (not as the default).
    explicit FaultySqliteVfs(OrreryCore::FaultPlan& plan);
    // Unregisters it; every connection opened through it must be closed by then.
    ~FaultySqliteVfs();
    FaultySqliteVfs(const FaultySqliteVfs&) = delete;
    FaultySqliteVfs& operator=(const FaultySqliteVfs&) = delete;

    const std::string& name() const { return name_; }

    struct Context;

private:
    std::string name_;
    Context* context_;
};

}  // namespace RacerStorage
