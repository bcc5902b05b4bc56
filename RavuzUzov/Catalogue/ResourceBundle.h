#pragma once
// The core module's resource bundle: a folder named "VazidUdo_RavuzUzov.bundle" holding
// the catalogue's two JSON resources. It lies in the application's resource folder, beside
// the art and sounds the asset inventory names; the folder is installed whole. Nothing else
// in the catalogue touches files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RavuzUzov {

class ResourceBundle {
public:
    static constexpr std::string_view folderName = "VazidUdo_RavuzUzov.bundle";

    explicit ResourceBundle(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // The bundle at `directory`, or none when it is not a folder.
    static std::optional<ResourceBundle> open(const std::filesystem::path& directory);

    const std::filesystem::path& directory() const { return directory_; }
    // The regular file "<name>.<extension>" inside the bundle, or none.
    std::optional<std::filesystem::path> resource(std::string_view name, std::string_view extension) const;
    // The application's resource folder: the folder that holds the bundle. The game's art
    // and sounds are read from it, and the asset inventory's paths are relative to it.
    std::filesystem::path resourceFolder() const { return directory_.parent_path(); }
    // Whether a relative, slash-separated path names a regular file inside the resource
    // folder. Absolute paths and paths with a ".." component never do.
    bool containsResourceFile(const std::string& relativePath) const;

private:
    std::filesystem::path directory_;
};

// The bundle in the first of the folders that holds one, or none. The caller names the
// places, in the order they count.
std::optional<ResourceBundle> findResourceBundle(const std::vector<std::filesystem::path>& folders);

// Where the core bundle is looked for, in order: the executable's folder, the folder of the
// binary holding this module, then the installed data folder. A build from the tree finds
// the bundle copied beside its executables before any installed copy; an installed game has
// none beside its executable and finds the installed one. A place that cannot be told is
// left out.
std::vector<std::filesystem::path> coreResourceBundleCandidates();

// findResourceBundle(coreResourceBundleCandidates()), located once on first use and then kept. Throws GameRuleError invalid("unable to find
// bundle named VazidUdo_RavuzUzov") when no candidate holds it; the next call looks again.
const ResourceBundle& coreResourceBundle();

// The whole file; throws std::filesystem::filesystem_error when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace RavuzUzov
