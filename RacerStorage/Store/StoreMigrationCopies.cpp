#include "RacerStorage/Store/StoreMigrationCopies.h"

#include <system_error>

#include "RacerStorage/Store/StoreFiles.h"

namespace RacerStorage::StoreMigrationCopies {

namespace fs = std::filesystem;

void copyForMigration(const std::vector<std::string>& names, const fs::path& from, const std::string& into,
                      OrreryCore::FileSystem& files) {
    const fs::path folder = from / into;
    StoreFiles::makeFolders(folder, files);
    // The first name (the database) is copied last and closes the set: a pass cut off
    // before it is taken up again, but once it is there no file is added, since a log or
    // index made after the pass ended would belong to the migrated database, not to the
    // one the copies keep.
    // A set found closed is synced all the same: the pass that closed it may have been cut
    // off before its names reached storage, and the migration is about to change the database.
    if (names.empty()) return;
    if (!StoreFiles::exists(folder / names.front(), files)) {
        for (std::size_t i = names.size(); i-- > 0;) {
            const std::string& name = names[i];
            if (!StoreFiles::exists(from / name, files) || StoreFiles::exists(folder / name, files)) continue;
            StoreFiles::copyFile(from / name, folder / name, files);
        }
    }
    StoreFiles::syncFolder(folder, files);
    StoreFiles::syncFolder(from, files);
}

void retireMigrationCopies(const fs::path& directory, OrreryCore::FileSystem& files) {
    const fs::path marker = directory / verifiedMarker;
    const bool schemaCopies = StoreFiles::exists(directory / schemaMigrationFolder, files);
    const bool historyCopies = StoreFiles::exists(directory / historyMigrationFolder, files);
    const bool verified = StoreFiles::exists(marker, files);
    if (!schemaCopies && !historyCopies) {
        if (verified) files.unlink(marker);
        return;
    }
    if (!verified) {
        try {
            StoreFiles::writeAtomically(marker, "verified once\n", files);
        } catch (...) {
            // Tried again by the next opening.
        }
        return;
    }
    // Whole folders go through the standard library: the seam has no folder removal, and
    // a failure here only keeps the copies one opening longer.
    std::error_code ignored;
    if (schemaCopies) fs::remove_all(directory / schemaMigrationFolder, ignored);
    if (historyCopies) fs::remove_all(directory / historyMigrationFolder, ignored);
    files.unlink(marker);
}

}  // namespace RacerStorage::StoreMigrationCopies
