#pragma once
// Named art of the application. Art is optional throughout the game: a caller asks for a
// picture by name ("VehicleShowroom-balanced", "CourseFar-rough", "Avatar-3", …) and draws
// its own fallback when there is none. Whether a name exists is probed once per process and
// remembered, so asking again costs one lookup and never touches the resources.
//
// The art lives in the resources under ":/RacerArt/", one "<name>.png" or "<name>.svg" per
// picture (the PNG wins when both exist). The race scene's named art and the screens' art go
// through this one lookup, so a name means the same picture everywhere.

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

// The resource path of a named picture (":/RacerArt/<name>.png").
QString bundleImageResource(const QString& name);

// The resource that holds a named picture, the PNG before the SVG; empty when there is none.
// Each form is probed once per name.
QString bundleImageSource(const QString& name);

// Whether the application carries a picture of that name (probed once per name).
bool bundleImageExists(const QString& name);

// The named picture, or none when the application has no art of that name. An SVG is drawn
// at its own size into a premultiplied ARGB picture.
std::optional<QImage> bundleImageIfPresent(const QString& name);

}  // namespace RacerRendering
