/*
 * Paints the title's far view from a course picture if one loads, and otherwise from a gradient
 * and simple shapes. Both QML items pass their size and theme text to the free functions, which
 * restore the painter's state after drawing. A changed property emits inputChanged, which only
 * schedules a repaint through update(); the drawing happens later in paint().
 */
#include "RacerUI/Home/DrawnBackdrop.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Kit/RacerCourseBanner.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

using RavuzUzov::RacerTheme;

std::vector<BackdropStar> backdropStars(double w, double h) {
    std::vector<BackdropStar> stars;
    stars.reserve(60);
    for (int i = 0; i < 60; ++i) {
        // The remainder stays below its divisor, so each corner falls inside the field. Star 14
        // has 1022 mod 997 = 25 and 2114 mod 991 = 132, so it sits at 25/997 of the width and
        // 132/991 of the height.
        const double x = static_cast<double>((73 * i) % 997) / 997.0 * w;
        const double y = static_cast<double>((151 * i) % 991) / 991.0 * h;
        const double d = i % 7 == 0 ? 2.0 : 1.1;
        stars.push_back({QRectF(x, y, d, d), i % 3 == 0 ? 0.9 : 0.5});
    }
    return stars;
}

void paintDrawnBackdrop(QPainter& painter, const QRectF& rect, RacerTheme theme) {
    const double w = rect.width();
    const double h = rect.height();
    // Written as a negated test so that NaN is turned away along with zero and negative sizes.
    if (!(w > 0) || !(h > 0)) return;
    const bool space = theme == RacerTheme::space;
    painter.save();
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, (space ? Palette::night : Palette::raised).toQColor());
    sky.setColorAt(1, Palette::card.toQColor());
    painter.fillRect(QRectF(0, 0, w, h), sky);
    if (space) {
        QColor cream = Palette::cream.toQColor();
        painter.setPen(Qt::NoPen);
        for (const BackdropStar& star : backdropStars(w, h)) {
            cream.setAlphaF(float(star.opacity));
            // The painter keeps its own copy of the brush, so each star's new alpha must be set
            // again.
            painter.setBrush(cream);
            painter.drawEllipse(star.frame);
        }
    } else {
        const double horizon = 0.55 * h;
        painter.fillRect(QRectF(0, horizon, w, h - horizon), Palette::night.toQColor());
        QPainterPath road;
        // At w = 1000 the road is 40 wide at the horizon and 680 at the bottom. Both edges have
        // their midpoint at 0.64 w, which is why the centre line below is vertical.
        road.moveTo(0.62 * w, horizon);
        road.lineTo(0.66 * w, horizon);
        road.lineTo(0.98 * w, h);
        road.lineTo(0.3 * w, h);
        road.closeSubpath();
        painter.fillPath(road, Palette::raised.toQColor());
        QColor gold = Palette::gold.toQColor();
        gold.setAlphaF(0.8f);
        QPen line(gold, 3, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        line.setMiterLimit(10);
        // A pen counts its dashes in line widths: 14 points on and 12 off at a width of 3.
        line.setDashPattern({14.0 / 3.0, 12.0 / 3.0});
        // The first dash starts at the horizon; at h = 400 the line is 180 long and shows seven
        // dashes, one every 26.
        line.setDashOffset(0);
        painter.setPen(line);
        painter.drawLine(QPointF(0.64 * w, horizon), QPointF(0.64 * w, h));
    }
    painter.restore();
}

void paintTitleFarView(QPainter& painter, const QRectF& rect, RacerTheme theme,
                       const std::optional<RavuzUzov::CourseStyle>& style) {
    std::optional<QImage> picture;
    if (const auto name = courseArtImageName(style)) picture = RacerRendering::bundleImageIfPresent(*name);
    if (!picture || picture->isNull()) {
        paintDrawnBackdrop(painter, rect, theme);
        return;
    }
    // A 200 × 100 picture in a 300 × 300 rect becomes 600 × 300; centred, it overhangs by 150 on
    // the left and right, which the clip cuts off.
    const QSizeF filled = QSizeF(picture->size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
    painter.save();
    painter.setClipRect(rect);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect.center().x() - filled.width() / 2, rect.center().y() - filled.height() / 2,
                             filled.width(), filled.height()),
                      *picture);
    painter.restore();
}

RacerDrawnBackdrop::RacerDrawnBackdrop(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // The MEMBER property has no setter of its own, so its notify signal is the place to request a
    // repaint.
    connect(this, &RacerDrawnBackdrop::inputChanged, this, [this] { update(); });
}

void RacerDrawnBackdrop::paint(QPainter* painter) {
    paintDrawnBackdrop(*painter, QRectF(0, 0, width(), height()), themeFromText(theme_));
}

RacerTitleFarView::RacerTitleFarView(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &RacerTitleFarView::inputChanged, this, [this] { update(); });
}

void RacerTitleFarView::paint(QPainter* painter) {
    const auto style = RavuzUzov::Json::enumFromRaw<RavuzUzov::CourseStyle>(sceneStyle_.toStdString());
    paintTitleFarView(*painter, QRectF(0, 0, width(), height()), themeFromText(theme_), style);
}

}  // namespace RacerUI
