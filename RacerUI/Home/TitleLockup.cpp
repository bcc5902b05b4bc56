/*
 * Measures, fits and paints the two-line wordmark, and wraps it as a QML item. The inputs become
 * metrics, the metrics and an available width become a layout, and painting draws exactly that
 * layout. Measuring, the shadow path and the drawn text all go through setFont, so they must keep
 * sharing it to stay aligned. The item stores just its inputs and works out metrics and layout
 * again for each query and each paint.
 */
#include "RacerUI/Home/TitleLockup.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerScaledFont.h"
#include "RacerUI/Kit/RacerSoftShadow.h"

namespace RacerUI {

using RavuzUzov::RacerTheme;

namespace {

// Text is set at a whole size of 100 pixels and scaled, so any fractional size is exact and
// measuring and drawing agree.
constexpr double kSetSize = 100;

// `font` is always at the set size; multiply its measurements by `scale` to get real ones, and
// divide real coordinates by it before drawing.
struct SetFont {
    QFont font;
    double scale = 1;
};

// The tracking is divided by the scale because drawing multiplies it back: size 18.4 with tracking
// 5.52 gives scale 0.184 and a letter spacing of 30 at the set size. A size that is not positive
// takes scale 1, which keeps that division defined.
SetFont setFont(double size, double tracking) {
    SetFont set;
    set.scale = size > 0 ? size / kSetSize : 1;
    set.font = QFont(QStringLiteral("Quicksand"));
    set.font.setPixelSize(static_cast<int>(kSetSize));
    set.font.setWeight(QFont::Bold);  // black and heavy draw bold: the face has nothing heavier
    set.font.setLetterSpacing(QFont::AbsoluteSpacing, tracking / set.scale);
    return set;
}

double textWidth(const QString& text, double size, double tracking) {
    const SetFont set = setFont(size, tracking);
    return QFontMetricsF(set.font).horizontalAdvance(text) * set.scale;
}

double lineHeight(double size) {
    const SetFont set = setFont(size, 0);
    return QFontMetricsF(set.font).height() * set.scale;
}

double ascent(double size) {
    const SetFont set = setFont(size, 0);
    return QFontMetricsF(set.font).ascent() * set.scale;
}

// Zero, a negative, NaN and infinity all mean no limit; naturalWidth and naturalHeight pass 0 for
// this reason.
bool limited(double available) { return std::isfinite(available) && available > 0; }

// One line at its size when it fits; shrunk towards 0.6 of it when it does not; then cut.
TitleLockupLine fitLine(const QString& text, double size, double tracking, double available, double top) {
    TitleLockupLine line{text, size, tracking, {}};
    double width = textWidth(text, size, tracking);
    if (limited(available) && width > available) {
        // A text 200 wide with 150 available starts at 0.75. With 100 available the ratio 0.5 is
        // raised to 0.6, the loop is skipped and the text is cut below.
        double k = std::max(available / width, titleLockupMinimumScale);
        // Glyph widths do not scale exactly linearly: step down until the line fits.
        while (k > titleLockupMinimumScale && textWidth(text, size * k, tracking * k) > available) {
            // Clamping to exactly the minimum is what ends the loop when the text still does not
            // fit.
            k = std::max(k - 0.01, titleLockupMinimumScale);
        }
        line.size = size * k;
        line.tracking = tracking * k;
        width = textWidth(text, line.size, line.tracking);
        if (width > available) {
            const SetFont set = setFont(line.size, line.tracking);
            // The font measures at the set size, so the available width is converted to that size
            // before cutting.
            line.text = QFontMetricsF(set.font).elidedText(text, Qt::ElideRight, available / set.scale);
            width = textWidth(line.text, line.size, line.tracking);
        }
    }
    // The height comes from the unshrunk `size`, so a line that shrinks does not pull up what lies
    // below it.
    line.box = QRectF(0, top, width, lineHeight(size));
    return line;
}

// A line's glyphs as a path, for the shadow.
QPainterPath linePath(const TitleLockupLine& line) {
    const SetFont set = setFont(line.size, line.tracking);
    QPainterPath path;
    // A shrunk line is centred in its full-height box: a 40 high line in a 50 high box starts 5
    // down. drawRun repeats this sum, and the two must agree or the shadow parts from the glyphs.
    const double baseline = line.box.top() + (line.box.height() - lineHeight(line.size)) / 2 + ascent(line.size);
    path.addText(QPointF(line.box.left() / set.scale, baseline / set.scale), set.font, line.text);
    return QTransform::fromScale(set.scale, set.scale).map(path);
}

// Draws `text` of a line from `x` (in the line's size) in one colour; gives the x after it.
double drawRun(QPainter& painter, const TitleLockupLine& line, const QString& text, double x, const QColor& colour) {
    const SetFont set = setFont(line.size, line.tracking);
    const double baseline = line.box.top() + (line.box.height() - lineHeight(line.size)) / 2 + ascent(line.size);
    painter.save();
    painter.scale(set.scale, set.scale);
    painter.setFont(set.font);
    painter.setPen(colour);
    painter.drawText(QPointF(x / set.scale, baseline / set.scale), text);
    painter.restore();
    // The advance is measured with the same font as the drawing, so the next run of the line can
    // start exactly here.
    return x + QFontMetricsF(set.font).horizontalAdvance(text) * set.scale;
}

QPainterPath capsulePath(const QRectF& r) {
    QPainterPath path;
    // Half the shorter side as radius makes the ends full semicircles.
    const double radius = std::min(r.width(), r.height()) / 2;
    path.addRoundedRect(r, radius, radius);
    return path;
}

}  // namespace

std::optional<TitleLockupSize> titleLockupSizeFromRaw(std::string_view raw) {
    if (raw == "bar") return TitleLockupSize::bar;
    if (raw == "hero") return TitleLockupSize::hero;
    return std::nullopt;
}

QString editionTitle(RacerTheme theme) {
    return theme == RacerTheme::space ? QStringLiteral("Orbit Dash") : QStringLiteral("Kerb Dash");
}

QString titleLockupLabel(RacerTheme theme) { return QStringLiteral("Sumvale: ") + editionTitle(theme); }

// Everything derives from T. A compact hero has T = 34: family 13.6 before text scaling, tracking
// 4.08 and an underline of 54.4 by 3.06. Tracking and underline follow T alone, so larger text
// does not change them.
TitleLockupMetrics titleLockupMetrics(TitleLockupSize size, bool compact, double textScale, bool largerText) {
    const bool hero = size == TitleLockupSize::hero;
    TitleLockupMetrics m;
    m.titleSize = hero ? (compact ? 34 : 46) : (compact ? 20 : 22);
    const double t = m.titleSize;
    m.familySize = racerFontSizeForTextScale((hero ? 0.4 : 0.52) * t, textScale, largerText, 1.2);
    m.familyTracking = (hero ? 0.12 : 0.09) * t;
    m.editionSize = racerFontSizeForTextScale(t, textScale, largerText, hero ? 1.25 : 1.15);
    m.spacing = hero ? 2 : 0;
    m.underline = hero;
    m.underlineSize = hero ? QSizeF(1.6 * t, std::max(0.09 * t, 3.0)) : QSizeF();
    m.underlineGap = hero ? 4 : 0;
    m.shadow = hero;
    return m;
}

TitleLockupLayout layOutTitleLockup(const TitleLockupMetrics& metrics, RacerTheme theme, double available) {
    TitleLockupLayout layout;
    const QString family = QStringLiteral("SUMVALE");
    const QString edition = editionTitle(theme);
    layout.family = fitLine(family, metrics.familySize, metrics.familyTracking, available, 0);
    layout.edition = fitLine(edition, metrics.editionSize, 0, available, layout.family.box.bottom() + metrics.spacing);
    // "Kerb Dash" gives 4. If the line was cut to three characters the minimum gives 3, and the
    // second run is empty. An edition title must contain a space: without one indexOf gives -1,
    // and both runs would draw the whole line.
    layout.firstWordLength = std::min(edition.indexOf(QLatin1Char(' ')), layout.edition.text.size());
    double bottom = layout.edition.box.bottom();
    if (metrics.underline) {
        layout.underline = QRectF(QPointF(0, bottom + metrics.underlineGap), metrics.underlineSize);
        bottom = layout.underline->bottom();
    }
    // Measured from the unfitted texts, so the reported size does not depend on `available`.
    // Without an underline its size is a default QSizeF, whose width of -1 cannot win the maximum.
    const double width = std::max({textWidth(family, metrics.familySize, metrics.familyTracking),
                                   textWidth(edition, metrics.editionSize, 0), metrics.underlineSize.width()});
    layout.size = QSizeF(width, bottom);
    return layout;
}

void paintTitleLockup(QPainter& painter, const TitleLockupLayout& layout, const TitleLockupMetrics& metrics,
                      RacerTheme theme, QPointF origin) {
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (metrics.shadow) {
        // Both lines and the underline are joined into one shape and blurred once, before any text
        // is drawn, so no part's shadow falls on another part.
        QPainterPath shape = linePath(layout.family);
        shape.addPath(linePath(layout.edition));
        if (layout.underline) shape.addPath(capsulePath(*layout.underline));
        QColor night = Palette::night.toQColor();
        night.setAlphaF(float(titleLockupShadowOpacity));
        paintSoftShadow(painter, shape, night, titleLockupShadowRadius, QPointF(0, titleLockupShadowOffset));
    }
    drawRun(painter, layout.family, layout.family.text, 0, Palette::gold.toQColor());
    // The edition is drawn as two runs; the space belongs to the second, which starts at the x the
    // first returns.
    const QString first = layout.edition.text.left(layout.firstWordLength);
    const double x = drawRun(painter, layout.edition, first, 0, themeInk(theme).toQColor());
    drawRun(painter, layout.edition, layout.edition.text.mid(layout.firstWordLength), x, Palette::cream.toQColor());
    if (layout.underline) {
        QLinearGradient gold(layout.underline->topLeft(), layout.underline->bottomLeft());
        gold.setColorAt(0, Palette::goldLight.toQColor());
        gold.setColorAt(1, Palette::gold.toQColor());
        painter.fillPath(capsulePath(*layout.underline), gold);
    }
    painter.restore();
}

RacerTitleLockupArt::RacerTitleLockupArt(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // A lambda is used because update() has a defaulted rectangle parameter, which a signal
    // without arguments cannot fill in a direct connection.
    connect(this, &RacerTitleLockupArt::inputChanged, this, [this] { update(); });
}

// An unrecognised size reads as the bar. Natural size, margin and painting all start here, so they
// describe the same lockup.
TitleLockupMetrics RacerTitleLockupArt::metrics() const {
    const auto size = titleLockupSizeFromRaw(size_.toStdString()).value_or(TitleLockupSize::bar);
    return titleLockupMetrics(size, compact_, textScale_, largerText_);
}

// Rounded up so that an item given this width, plus its margins, is not a fraction too narrow,
// which would make fitLine shrink the text.
double RacerTitleLockupArt::naturalWidth() const {
    return std::ceil(layOutTitleLockup(metrics(), themeFromText(theme_), 0).size.width());
}

double RacerTitleLockupArt::naturalHeight() const {
    return std::ceil(layOutTitleLockup(metrics(), themeFromText(theme_), 0).size.height());
}

// The shadow is shifted down only, but one margin serves all four sides, so the offset is added
// everywhere.
double RacerTitleLockupArt::margin() const {
    return metrics().shadow ? softShadowMargin(titleLockupShadowRadius) + titleLockupShadowOffset : 0;
}

QString RacerTitleLockupArt::label() const { return titleLockupLabel(themeFromText(theme_)); }

void RacerTitleLockupArt::paint(QPainter* painter) {
    const TitleLockupMetrics m = metrics();
    const double inset = margin();
    // The margins come off the item's width before fitting, and the same inset is the origin, so
    // the shadow has room inside the item.
    const auto layout = layOutTitleLockup(m, themeFromText(theme_), width() - 2 * inset);
    paintTitleLockup(*painter, layout, m, themeFromText(theme_), QPointF(inset, inset));
}

}  // namespace RacerUI
