#pragma once
// Recovery from a store folder's archive "backup.json": the archive is read and checked
// completely, and a brand-new store is built from it in a separate, empty folder, which
// then opens the normal way so that it passes the full validation before anyone uses it.
// The source folder is never written: its archive is only read.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "OrreryCore/FileSystem.h"
#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreFiles.h"
#include "RacerStorage/Store/StoreLoader.h"

namespace RacerStorage::StoreRecovery {

// The largest archive file, and the largest uncompressed payload, recovery accepts.
inline constexpr std::int64_t archiveLimit = 536'870'912;

// The archive's rows as the new store receives them: the file's size checked before it is
// read (1 to `archiveLimit` bytes), the header probed, format 3 or 2 read and checked, the
// scope equal to `expectedScope` in all three texts (`StorageError::accountChanged`), the
// "scope" row byte for byte the store's own encoding of it, "engine" dropped, and every
// row loaded as a store would load it. The destination must not hold "Racer.sqlite"
// (checked before and after the load). Throws `StorageError::recoveryRequired`,
// `unsupportedSchema` for another format, the file system's, the JSON decoder's, the
// decompressor's or the loader's error.
StoreLoader::EntryMap checkedEntries(const std::filesystem::path& backup, const std::filesystem::path& destination,
                                     const CloudScope& expectedScope,
                                     OrreryCore::FileSystem& files = StoreFiles::posix());

// Builds a store in `destination` from the archive `backup` and returns it open, after it
// was closed once (writing its own archive) and opened again with the full validation.
// Logs its start, its end or its failure; on failure a store it opened is closed again and
// the destination may hold a partial store, which a retry does not reuse.
std::unique_ptr<RacerStore> recover(const std::filesystem::path& backup, const std::filesystem::path& destination,
                                    const CloudScope& expectedScope, const std::string& deviceID,
                                    StoreEnvironment environment, RacerStoreOptions options = {});

}  // namespace RacerStorage::StoreRecovery
