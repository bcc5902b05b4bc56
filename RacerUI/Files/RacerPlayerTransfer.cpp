#include "RacerUI/Files/RacerPlayerTransfer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/TemporaryFiles.h"
#include "RacerStorage/Store/StoreFiles.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

namespace {

// A folder made for this user alone; an existing one is an error (it was just cleared).
void makePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0) throw OrreryCore::FileError::fromErrno(errno);
    // Whatever the umask left, the folder is the user's alone.
    if (::chmod(folder.c_str(), 0700) != 0) throw OrreryCore::FileError::fromErrno(errno);
}

}  // namespace

std::string RacerPlayerTransfer::fileName() const {
    return RacerStorage::RacerProfileFile::fileName(file.profile.settings.name) + "." +
           std::string(RavuzUzov::editionWord(theme));
}

std::vector<RacerFileType> RacerPlayerTransfer::transferRepresentation() const { return {playerFileType(theme)}; }

std::filesystem::path RacerPlayerTransfer::temporaryRoot() {
    return OrreryCore::TemporaryFiles::systemTemporaryDirectory(OrreryCore::TemporaryFiles::processEnvironment());
}

std::filesystem::path RacerPlayerTransfer::writeTemporaryFile(const std::filesystem::path& root,
                                                              RavuzUzov::RandomSource* random) const {
    const std::filesystem::path folder = root / exportFolderName;
    // Every earlier export goes. A link or file in the folder's place is removed itself, never
    // followed; a failure is left to the folder's creation below to report.
    {
        std::error_code ignored;
        struct stat status {};
        if (::lstat(folder.c_str(), &status) == 0) {
            if (S_ISDIR(status.st_mode)) std::filesystem::remove_all(folder, ignored);
            else ::unlink(folder.c_str());
        }
    }
    OrreryCore::TemporaryFiles::prepareFolder(root);
    makePrivateFolder(folder);
    const RavuzUzov::Uuid id = RavuzUzov::Uuid::v4(random ? *random : OrreryCore::SecureRandomSource::shared());
    const std::filesystem::path exportFolder = folder / id.text();
    makePrivateFolder(exportFolder);
    const std::filesystem::path target = exportFolder / fileName();
    const std::string bytes = RacerStorage::encodeProfileFile(file);
    RacerStorage::StoreFiles::writeAtomically(target, bytes);
    return target;
}

}  // namespace RacerUI
