/*
 * Turns an art name into a picture, taken from the application's bundle or from image set folders
 * on disk. Each factory wraps its source in a lookup function, and the call operator runs
 * whichever one is held. The folder lookups go through loadImage, which gathers candidate file
 * names and tries them in order. A missing folder, broken JSON or an undecodable file leads on to
 * the next candidate or to an empty result.
 */
#include "RacerRendering/RaceArtwork/RaceArtwork.h"

#include <fstream>
#include <sstream>

#include <QImageReader>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerRendering {

namespace {

// The file names an image set lists, in order. Anything unreadable or of another shape
// lists nothing; a name that could reach outside the set folder is dropped.
std::vector<std::string> listedFileNames(const std::filesystem::path& contentsFile) {
    std::ifstream file(contentsFile, std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    RavuzUzov::Json::Value contents;
    try {
        contents = RavuzUzov::Json::parse(text.str());
    } catch (const std::exception&) {
        // The parser throws on malformed text; the set then counts as listing nothing, and the
        // names built from the art name are still tried.
        return {};
    }
    if (!contents.is_object()) return {};
    const auto images = contents.find("images");
    if (images == contents.end() || !images->is_array()) return {};
    std::vector<std::string> names;
    for (const auto& image : *images) {
        // One odd entry is passed over without losing the rest of the list.
        if (!image.is_object()) continue;
        const auto fileName = image.find("filename");
        if (fileName == image.end() || !fileName->is_string()) continue;
        const std::string& name = fileName->get_ref<const std::string&>();
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
            name == "..")
            continue;
        names.push_back(name);
    }
    return names;
}

std::optional<QImage> firstImage(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

std::optional<QImage> RaceArtwork::loadImage(std::string_view name, const std::filesystem::path& folder) {
    const std::string art(name);
    const std::filesystem::path setFolder = folder / (art + ".imageset");
    std::vector<std::string> candidates = listedFileNames(setFolder / "Contents.json");
    for (const char* extension : {".png", ".jpg", ".jpeg"}) candidates.push_back(art + extension);
    for (const std::string& candidate : candidates) {
        // The error_code overload reports a missing or unreadable path as false instead of
        // throwing.
        std::error_code error;
        const std::filesystem::path file = setFolder / candidate;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        // A file that exists but does not decode does not end the search.
        if (auto image = firstImage(file)) return image;
    }
    return std::nullopt;
}

RaceArtwork RaceArtwork::standard() {
    return {[](std::string_view name) {
        // A string_view need not end in a null character, so its length is passed along.
        return bundleImageIfPresent(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }};
}

RaceArtwork RaceArtwork::folder(std::filesystem::path folder) {
    // The lambda owns its copy of the path, so the lookup can outlive the caller's argument.
    return {[folder = std::move(folder)](std::string_view name) { return loadImage(name, folder); }};
}

RaceArtwork RaceArtwork::folders(std::vector<std::filesystem::path> folders) {
    return {[folders = std::move(folders)](std::string_view name) -> std::optional<QImage> {
        for (const auto& folder : folders)
            if (auto image = loadImage(name, folder)) return image;
        return std::nullopt;
    }};
}

RaceArtwork RaceArtwork::none() {
    return {[](std::string_view) -> std::optional<QImage> { return std::nullopt; }};
}

std::optional<QImage> RaceArtwork::operator()(std::string_view name) const {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!lookup) return std::nullopt;
    return lookup(name);
}

}  // namespace RacerRendering
