/*
 * Paints a round glow from a theme colour at the centre to night at the rim, as a free function
 * and as a Qt Quick item that calls it with its own size and theme.
 */
#include "RacerUI/Home/IntroDisc.h"

#include <algorithm>

#include <QRadialGradient>

#include "RacerUI/Home/TitleArtLayout.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

void paintIntroDisc(QPainter& painter, const QRectF& square, RavuzUzov::RacerTheme theme) {
    const double s = std::min(square.width(), square.height());
    // Negated so that a NaN side is turned away along with zero and negative ones.
    if (!(s > 0)) return;
    const IntroIllustrationLayout layout = introIllustrationLayout(IntroStep::answer, s, 1.0, false);
    const QPointF centre = square.center();
    // The first stop lies on a circle of 4 points, not a share of the side.
    QRadialGradient glow(centre, layout.discOuterRadius, centre, layout.discInnerRadius);
    QColor ink = themeInk(theme).toQColor();
    ink.setAlphaF(0.28f);
    glow.setColorAt(0, ink);
    glow.setColorAt(1, Palette::night.toQColor());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    // The circle is centred on the shorter side: in a 100 by 60 area it is 60 wide and starts at x
    // 20.
    painter.drawEllipse(QRectF(centre.x() - s / 2, centre.y() - s / 2, s, s));
    painter.restore();
}

RacerIntroDisc::RacerIntroDisc(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &RacerIntroDisc::inputChanged, this, [this] { update(); });
}

void RacerIntroDisc::paint(QPainter* painter) {
    paintIntroDisc(*painter, QRectF(0, 0, width(), height()), themeFromText(theme_));
}

}  // namespace RacerUI
