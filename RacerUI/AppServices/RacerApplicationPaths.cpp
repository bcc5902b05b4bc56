/*
 * Turns a theme into an identifier, and that identifier into a folder path below the user's data
 * folder. Building the path creates just the data folder; createProfilesRoot is the separate step
 * that makes the rest.
 */
#include "RacerUI/AppServices/RacerApplicationPaths.h"

#include <QStandardPaths>

#include "OrreryCore/FileError.h"
#include "OrreryCore/PosixFiles.h"

namespace RacerUI::RacerApplicationPaths {

// Every theme but space takes the Kerbdash name, so a further theme would share that edition's
// folder unless it gets its own branch.
std::string applicationIdentifier(RavuzUzov::RacerTheme theme) {
    return std::string("com.tindle.Sumvale.") + (theme == RavuzUzov::RacerTheme::space ? "Orbitdash" : "Kerbdash");
}

std::string containerIdentifier(std::string_view applicationID) { return "iCloud." + std::string(applicationID); }

std::optional<std::filesystem::path> userDataFolder() {
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (location.isEmpty()) return std::nullopt;
    std::filesystem::path folder(location.toStdString());
    // A relative location would make the saves depend on the working directory, so it counts as
    // none.
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

std::filesystem::path localProfilesDirectory(std::string_view applicationID, const std::optional<std::filesystem::path>& dataFolder) {
    if (!dataFolder) throw OrreryCore::FileError::noSuchFile();
    OrreryCore::PosixFiles::createPrivateFolders(*dataFolder);
    return *dataFolder / std::string(applicationID) / std::string(profilesFolderName);
}

std::filesystem::path localProfilesDirectory(std::string_view applicationID) {
    return localProfilesDirectory(applicationID, userDataFolder());
}

void createProfilesRoot(const std::filesystem::path& root) { OrreryCore::PosixFiles::createPrivateFolders(root); }

}  // namespace RacerUI::RacerApplicationPaths
