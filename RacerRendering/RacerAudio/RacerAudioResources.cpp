/*
 * Turns a logical sound name into a file name and looks for it in the folders in order. The
 * factory functions set up that folder list, and fileURL does the search.
 */
#include "RacerRendering/RacerAudio/RacerAudioResources.h"

#include <unistd.h>

#include <system_error>

#include "RavuzUzov/Catalogue/ResourceBundle.h"

namespace RacerRendering {

namespace fs = std::filesystem;

RacerAudioResources RacerAudioResources::fromMainBundle() {
    try {
        // The resource folder is the parent of the catalogue bundle's directory.
        return inResourceFolder(RavuzUzov::coreResourceBundle().directory().parent_path());
    } catch (const std::exception&) {
        // No resource folder: the game runs silently.
        return RacerAudioResources{};
    }
}

RacerAudioResources RacerAudioResources::inResourceFolder(const fs::path& folder) {
    return RacerAudioResources{{folder / "Audio", folder}};
}

std::string RacerAudioResources::fileExtension(std::string_view) { return "wav"; }

std::string RacerAudioResources::fileName(std::string_view logicalName) {
    std::string name(logicalName);
    // Dots are replaced before the extension is added, so its own dot survives.
    for (char& c : name) {
        if (c == '.') c = '-';
    }
    return name + "." + fileExtension(logicalName);
}

std::optional<fs::path> RacerAudioResources::fileURL(std::string_view logicalName) const {
    const std::string name = fileName(logicalName);
    for (const auto& directory : directories) {
        const fs::path candidate = directory / name;
        std::error_code error;
        // The error_code form makes a missing folder a plain miss instead of an exception. An
        // unreadable file in "Audio" does not end the search either; the parent folder is tried
        // next.
        if (!fs::is_regular_file(candidate, error)) continue;
        if (::access(candidate.c_str(), R_OK) != 0) continue;
        return candidate;
    }
    return std::nullopt;
}

}  // namespace RacerRendering
