/*
 * Averages the colour of a full-width strip of a picture by cutting the strip out, shrinking it to
 * sixteen pixels and taking the mean of those.
 */
#include "RacerRendering/RaceArtwork/BandColour.h"

#include <cmath>

namespace RacerRendering {

std::optional<ArtColour> bandColour(const QImage& image, double from, double to) {
    if (image.isNull() || image.width() <= 4 || image.height() <= 4) return std::nullopt;
    const double height = image.height();
    const double top = std::round(from * height);
    // With a height of 100, from 0.4 and to 0.6 give top 40 and 20 rows; a `to` below `from` still
    // gives one row.
    const double rows = std::max(std::round((to - from) * height), 1.0);
    if (!std::isfinite(top) || !std::isfinite(rows)) return std::nullopt;
    // The limits keep the conversion to int defined for huge fractions, and the intersection trims
    // a strip that hangs over an edge.
    const QRect band = QRect(0, int(std::clamp(top, -1e6, 1e6)), image.width(), int(std::min(rows, 1e6)))
                           .intersected(image.rect());
    if (band.isEmpty()) return std::nullopt;
    const QImage small = image.copy(band)
                             .convertToFormat(QImage::Format_RGBA8888_Premultiplied)
                             .scaled(8, 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (small.isNull()) return std::nullopt;
    double red = 0, green = 0, blue = 0;
    for (int y = 0; y < 2; ++y) {
        const uchar* row = small.constScanLine(y);
        for (int x = 0; x < 8; ++x) {
            red += row[4 * x];
            green += row[4 * x + 1];
            blue += row[4 * x + 2];
        }
    }
    return ArtColour{red / 16 / 255, green / 16 / 255, blue / 16 / 255};
}

}  // namespace RacerRendering
