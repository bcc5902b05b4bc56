#pragma once
// Named race art: the far backdrop of a course, the rear views of the two vehicles and the
// three roadside props per course style. The scene asks for each picture by its art name
// and draws a substitute in code when the lookup finds nothing, so no art is ever required.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>

namespace RacerRendering {

struct RaceArtwork {
    // From an art name to a picture, none when there is no such art. Called on the GUI
    // thread only.
    using Lookup = std::function<std::optional<QImage>(std::string_view name)>;
    Lookup lookup;

    // The application's named art (the one lookup the screens use too).
    static RaceArtwork standard();
    // Pictures read from one art folder on every call; nothing is cached, so a picture
    // added to the folder is found by the next lookup.
    static RaceArtwork folder(std::filesystem::path folder);
    // Each picture from the first folder in the list that has it; an empty list finds
    // nothing.
    static RaceArtwork folders(std::vector<std::filesystem::path> folders);
    // Finds nothing: every role of the scene draws its substitute.
    static RaceArtwork none();

    // The picture of art name N in folder F: the set folder F/"N.imageset" is read leniently.
    // The files its "Contents.json" lists under "images"/"filename" come first, then N.png,
    // N.jpg and N.jpeg; the first candidate that decodes wins. A listed name that would
    // leave the set folder ("/" or "\" inside, "." or "..") is skipped. Never fails.
    static std::optional<QImage> loadImage(std::string_view name, const std::filesystem::path& folder);

    // The lookup's answer; none when there is no lookup.
    std::optional<QImage> operator()(std::string_view name) const;
};

}  // namespace RacerRendering
