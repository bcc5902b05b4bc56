#pragma once
// Where the sound files live: an ordered list of folders, first readable match wins. Every
// sound is a WAV file named after its logical name with each "." replaced by "-".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RacerRendering {

struct RacerAudioResources {
    std::vector<std::filesystem::path> directories;

    // The application's resources: the "Audio" folder inside the resource folder, then the
    // resource folder itself. The resource folder is the one that holds the catalogue's
    // bundle; without one the directories are empty.
    static RacerAudioResources fromMainBundle();
    // The same two places inside a given resource folder.
    static RacerAudioResources inResourceFolder(const std::filesystem::path& folder);

    // "wav" for every sound.
    static std::string fileExtension(std::string_view logicalName);
    // "shared.cue.key_tap" is "shared-cue-key_tap.wav".
    static std::string fileName(std::string_view logicalName);

    // The first directory's file of that name that is a regular file this process may
    // read, or none. Looks afresh on every call.
    std::optional<std::filesystem::path> fileURL(std::string_view logicalName) const;

    bool operator==(const RacerAudioResources&) const = default;
};

}  // namespace RacerRendering
