#pragma once
// Where an edition keeps its saves: the application identifier "com.tindle.Sumvale." +
// "Kerbdash" or "Orbitdash", its cloud container "iCloud." + that identifier, and the
// profiles root "LocalProfiles" inside the identifier's folder of the user's data folder
// (the XDG data home). Every folder made on the way is owner-only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI::RacerApplicationPaths {

inline constexpr std::string_view profilesFolderName = "LocalProfiles";

std::string applicationIdentifier(RavuzUzov::RacerTheme theme);
std::string containerIdentifier(std::string_view applicationID);

// QStandardPaths' generic data location; none when it cannot be determined.
std::optional<std::filesystem::path> userDataFolder();

// `dataFolder` (created owner-only when missing) + the identifier + "LocalProfiles"; the
// last two are not created here. Throws OrreryCore::FileError, also without a data folder.
std::filesystem::path localProfilesDirectory(std::string_view applicationID, const std::optional<std::filesystem::path>& dataFolder);
std::filesystem::path localProfilesDirectory(std::string_view applicationID);

// Creates the profiles root and every missing folder above it owner-only; existing folders
// and their contents are left as they are. Throws OrreryCore::FileError.
void createProfilesRoot(const std::filesystem::path& root);

}  // namespace RacerUI::RacerApplicationPaths
