#include "RacerStorage/Store/StoreMigrationCopies.h"

#include <system_error>

#include "RacerStorage/Store/StoreFiles.h"

namespace RacerStorage::StoreMigrationCopies {

namespace fs = std::filesystem;

void copyForMigration(const std::vector<std::string>& names, const fs::path& from, const std::string& into,
                      OrreryCore::FileSystem& files) {
    const fs::path folder = from / into;
    StoreFiles::makeFolders(folder, files);
    for (const auto& name : names) {
        if (!StoreFiles::exists(from / name, files) || StoreFiles::exists(folder / name, files)) continue;
        StoreFiles::copyFile(from / name, folder / name, files);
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
