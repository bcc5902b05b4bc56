/*
 * Builds the band as an image and then paints it through a path with rounded top corners. The
 * picture is chosen first, either the course art or a gradient, and the tint is multiplied over it
 * last, so both kinds of background take on the race look. The item holds its inputs as text and
 * converts them at each paint, with no band kept between paints.
 */
#include "RacerUI/Kit/RacerCourseBanner.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/ItemPixels.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

using RacerRendering::ArtColour;
using RacerRendering::RaceLook;
using RavuzUzov::RacerTheme;

// Only night and sunset depend on the theme; the other looks have one tint for all themes. The
// return after the switch serves a value outside the listed looks and leaves the picture
// unchanged.
ArtColour courseArtTint(RacerTheme theme, RaceLook look) {
    const bool space = theme == RacerTheme::space;
    switch (look) {
    case RaceLook::day: return {1.0, 1.0, 1.0};
    case RaceLook::night: return space ? ArtColour{0.55, 0.62, 0.86} : ArtColour{0.42, 0.5, 0.78};
    case RaceLook::sunset: return space ? ArtColour{1.0, 0.78, 0.66} : ArtColour{1.0, 0.74, 0.58};
    case RaceLook::ionStorm: return {0.62, 0.92, 0.88};
    case RaceLook::rain: return {0.6, 0.67, 0.76};
    case RaceLook::nebula: return {0.98, 0.8, 0.84};
    case RaceLook::snow: return {0.86, 0.92, 1.0};
    }
    return {1.0, 1.0, 1.0};
}

std::optional<QString> courseArtImageName(const std::optional<RavuzUzov::CourseStyle>& style) {
    if (!style) return std::nullopt;
    const QString name = QStringLiteral("CourseFar-") + QString::fromUtf8(RavuzUzov::Json::rawValue(*style).data());
    if (!RacerRendering::bundleImageExists(name)) return std::nullopt;
    return name;
}

QImage courseBandPicture(const std::optional<RavuzUzov::CourseStyle>& style, RacerTheme theme, RaceLook look,
                         int width, int height) {
    // An image with a zero side is null and cannot be painted on, so an item that has no size yet
    // still gets a band of 1 × 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    QImage band(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&band);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    std::optional<QImage> picture;
    // A name is no guarantee of a picture: if loading yields none, the gradient below is drawn
    // just as it is for a missing style.
    if (const auto name = courseArtImageName(style)) picture = RacerRendering::bundleImageIfPresent(*name);
    if (picture) {
        // The night colour lies under the art, so transparent parts of a picture do not leave
        // holes in the band.
        band.fill(Palette::night.toQColor());
        // The scale is the one that covers both sides. A 400 × 200 picture in a 300 × 300 band
        // becomes 600 × 300 and starts at x = -150, so 150 is cut from the left and from the
        // right.
        const QSizeF filled = QSizeF(picture->size()).scaled(width, height, Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF((width - filled.width()) / 2, (height - filled.height()) / 2, filled.width(),
                                 filled.height()),
                          *picture);
    } else {
        QLinearGradient gradient(0, 0, 0, height);
        gradient.setColorAt(0, Palette::raised.toQColor());
        gradient.setColorAt(1, Palette::night.toQColor());
        painter.fillRect(band.rect(), gradient);
    }
    // Multiplying scales each channel of what is already there, so it has to follow the
    // background. A white pixel under the street theme's night tint ends as 0.42, 0.5, 0.78.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(band.rect(), courseArtTint(theme, look).toQColor());
    return band;
}

// The four properties share one change signal, so this single connection repaints the band for
// each of them.
RacerCourseBand::RacerCourseBand(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &RacerCourseBand::inputChanged, this, [this] { update(); });
}

void RacerCourseBand::paint(QPainter* painter) {
    const auto style = RavuzUzov::Json::enumFromRaw<RavuzUzov::CourseStyle>(courseStyle_.toStdString());
    const auto look = RacerRendering::raceLookOrDay(look_.toStdString());
    const QImage band = courseBandPicture(style, themeFromText(theme_), look, devicePixelsFor(*this, width()),
                                          devicePixelsFor(*this, height()));
    painter->setRenderHint(QPainter::Antialiasing);
    // Half the width keeps the two arcs from overlapping, and the height keeps them from reaching
    // below the band. A radius of 20 on a band 100 wide and 12 high becomes 12.
    const double r = std::min({topCornerRadius_, width() / 2, height()});
    QPainterPath shape;
    shape.moveTo(0, height());
    shape.lineTo(0, r);
    // Angles start at three o'clock and grow counterclockwise, so this arc runs clockwise from the
    // left edge to the top, and the second one from the top to the right edge. The bottom corners
    // stay square.
    shape.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
    shape.lineTo(width() - r, 0);
    shape.arcTo(QRectF(width() - 2 * r, 0, 2 * r, 2 * r), 90, -90);
    shape.lineTo(width(), height());
    shape.closeSubpath();
    painter->setClipPath(shape);
    painter->drawImage(QRectF(0, 0, width(), height()), band);
}

}  // namespace RacerUI
