/*
 * Locates the folder holding the core resources and reads files whole. coreResourceBundle gathers
 * candidate folders, hands them to findResourceBundle, which opens the first one with a bundle
 * inside, and keeps that bundle in a static for later callers. The lookups pass an error_code, so
 * a missing path becomes an empty result or false, while coreResourceBundle and readWholeFile
 * report failure by throwing.
 */
#include "RavuzUzov/Catalogue/ResourceBundle.h"

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>

#include "RavuzUzov/Base/PathComponents.h"
#include "RavuzUzov/Economy/GameRuleError.h"

#ifndef RACER_CORE_DATA_DIR
#define RACER_CORE_DATA_DIR ""
#endif

namespace RavuzUzov {

namespace fs = std::filesystem;

namespace {

// An address inside this module, for asking the dynamic linker which binary holds it.
void moduleAnchor() {}

std::optional<fs::path> executableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) return std::nullopt;
    return executable.parent_path();
}

std::optional<fs::path> moduleFolder() {
    Dl_info info{};
    // dladdr signals failure with 0, and a match can still come without a file name, so both are
    // ruled out before the name is turned into a path.
    if (dladdr(reinterpret_cast<void*>(&moduleAnchor), &info) == 0 || !info.dli_fname || !*info.dli_fname) {
        return std::nullopt;
    }
    std::error_code error;
    // The linker may report a relative name or a link; canonical resolves both, so parent_path
    // gives the folder where the binary really lies.
    const fs::path binary = fs::canonical(info.dli_fname, error);
    if (error) return std::nullopt;
    return binary.parent_path();
}

}  // namespace

std::optional<ResourceBundle> ResourceBundle::open(const fs::path& directory) {
    std::error_code error;
    if (!fs::is_directory(directory, error)) return std::nullopt;
    return ResourceBundle(directory);
}

std::optional<fs::path> ResourceBundle::resource(std::string_view name, std::string_view extension) const {
    const fs::path path = directory_ / (std::string(name) + "." + std::string(extension));
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    return path;
}

bool ResourceBundle::containsResourceFile(const std::string& relativePath) const {
    // The inventory's paths are data: never let one reach outside the resource folder.
    if (relativePath.empty() || relativePath.front() == '/' || hasParentComponent(relativePath)) return false;
    std::error_code error;
    // The path is joined to the bundle's parent, not to the bundle: with the bundle at
    // /a/VazidUdo_RavuzUzov.bundle, "art/car.png" is looked for as /a/art/car.png.
    return fs::is_regular_file(resourceFolder() / relativePath, error);
}

std::optional<ResourceBundle> findResourceBundle(const std::vector<fs::path>& folders) {
    for (const auto& folder : folders) {
        if (auto bundle = ResourceBundle::open(folder / ResourceBundle::folderName)) return bundle;
    }
    return std::nullopt;
}

std::vector<fs::path> coreResourceBundleCandidates() {
    std::vector<fs::path> candidates;
    if (auto folder = executableFolder()) candidates.push_back(*folder);
    if (auto folder = moduleFolder()) candidates.push_back(*folder);
    if (const std::string_view installed = RACER_CORE_DATA_DIR; !installed.empty()) candidates.emplace_back(installed);
    return candidates;
}

const ResourceBundle& coreResourceBundle() {
    static std::mutex mutex;
    // Null until a search succeeds and never replaced afterwards, so the returned reference stays
    // valid once the lock is released. The lock is held through the search, which keeps two first
    // callers from both filling it.
    static std::unique_ptr<const ResourceBundle> located;
    const std::lock_guard lock(mutex);
    if (located) return *located;
    if (auto bundle = findResourceBundle(coreResourceBundleCandidates())) {
        located = std::make_unique<const ResourceBundle>(std::move(*bundle));
        return *located;
    }
    // The caller's failure path runs instead of the process stopping.
    throw GameRuleError::invalid("unable to find bundle named VazidUdo_RavuzUzov");
}

std::string readWholeFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw fs::filesystem_error("cannot open file", path, std::make_error_code(std::errc::io_error));
    }
    std::ostringstream contents;
    // An empty file inserts no characters, which marks contents as failed but leaves stream alone,
    // so the result is an empty string and not an error.
    contents << stream.rdbuf();
    if (stream.bad()) throw fs::filesystem_error("cannot read file", path, std::make_error_code(std::errc::io_error));
    // Calling str() on an rvalue lets the buffer be moved out instead of copying the whole file
    // again.
    return std::move(contents).str();
}

}  // namespace RavuzUzov
