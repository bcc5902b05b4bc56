#pragma once
// Named art of the application. Art is optional throughout the game: a caller asks for a
// picture by name ("VehicleShowroom-balanced", "CourseFar-rough", "Avatar-3", …) and draws
// its own fallback when there is none. Whether a name exists is probed once per process and
// remembered, so asking again costs one lookup and never touches the resources.
//
// A picture is looked for, in order, at
//   <art folder>/<edition>/<name>.png   the current edition's own art
//   <art folder>/<name>.png             art the editions share (the avatars)
//   :/RacerVehicleArt/<name>.svg        the street edition's vehicles ("VehicleShowroom-",
//                                       "VehicleThumb-", "PlayerRear-"), in that edition only
//   :/RacerArt/<name>.png, then .svg    art compiled into the application
// The art folder is "Art" in the application's resource folder, the folder that holds the
// core resource bundle and is installed whole: the very files the catalogue checks when an
// asset is marked available ("Art/street/CourseFar-rough.png"). The race scene's named art
// and the screens' art go through this one lookup, so a name means the same picture
// everywhere.

#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <QImage>
#include <QString>

namespace RacerRendering {

// Remembers, per name, whether a picture exists. The probe is asked at most once per name;
// the table is never cleared and has no size limit (the names come from fixed families).
class ImagePresenceCache {
public:
    using Probe = std::function<bool(const QString& name)>;
    explicit ImagePresenceCache(Probe probe);

    bool contains(const QString& name);

private:
    Probe probe_;
    std::mutex lock_;
    std::unordered_map<QString, bool> known_;
};

// The compiled resource path of a named picture (":/RacerArt/<name>.png").
QString bundleImageResource(const QString& name);

// The edition whose own art is looked for first ("street", "space"); none at first, and then
// only the shared and compiled art count. The game sets it when the player's edition is known.
void setBundleArtEdition(const QString& edition);
// The art folder; "Art" in the core resource bundle's resource folder unless set here (empty
// when that bundle cannot be found: then only compiled art counts).
void setBundleArtFolder(const QString& folder);

// The file or resource that holds a named picture, in the order above; empty when there is
// none. Each place is probed once per process.
QString bundleImageSource(const QString& name);

// Whether the application carries a picture of that name (probed once per name).
bool bundleImageExists(const QString& name);

// The named picture, or none when the application has no art of that name. An SVG is drawn
// at its own size into a premultiplied ARGB picture.
std::optional<QImage> bundleImageIfPresent(const QString& name);

}  // namespace RacerRendering
