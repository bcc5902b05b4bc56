/*
 * Computes how wide a vehicle's badges would be in three arrangements, from font metrics alone.
 * Every setter that sees a new value calls measure, which turns the lists into looks, derives the
 * fonts and sizes, and stores the resulting widths. The free functions hold the arithmetic and
 * keep no state.
 */
#include "RacerUI/Garage/RacerGarageBadgeWidths.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGuiApplication>

#include "RacerUI/Kit/RacerScaledFont.h"

namespace RacerUI {

namespace {

QFont gameFont(double pixelSize, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setFamily(QStringLiteral("Quicksand"));
    // The size is cut to a whole number, so 16.9 becomes 16, and held at 1 or more because Qt
    // rejects a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize)));
    font.setWeight(weight);
    return font;
}

// A line of text's ideal width, in whole points as a text element takes it.
double textWidth(const QFont& font, const QString& text) { return std::ceil(QFontMetricsF(font).horizontalAdvance(text)); }

std::vector<GarageBadgeLook> looksOf(const QVariantList& list) {
    std::vector<GarageBadgeLook> looks;
    looks.reserve(static_cast<std::size_t>(list.size()));
    for (const QVariant& item : list) {
        // A missing key gives an empty string, which garageBadgeWidth treats as no text or no
        // symbol.
        const QVariantMap badge = item.toMap();
        looks.push_back({badge.value("kind").toString(), badge.value("text").toString(), badge.value("symbol").toString()});
    }
    return looks;
}

}  // namespace

GarageBadgeMetrics GarageBadgeMetrics::of(bool panel, double textScale, bool largerText) {
    GarageBadgeMetrics metrics;
    metrics.priceFont = gameFont(racerFontSizeForTextScale(panel ? 20 : 16, textScale, largerText, 1.6), QFont::ExtraBold);
    // Set before chipFont, which is built from it. Fonts and symbol follow the text scale; the
    // coin and the paddings stay fixed.
    metrics.chipSymbolSize = racerFontSizeForTextScale(15, textScale, largerText, 1.6);
    metrics.chipFont = gameFont(metrics.chipSymbolSize, QFont::Bold);
    metrics.coinSize = panel ? 26 : 20;
    metrics.chipPadding = 14;
    metrics.goalChipPadding = panel ? 14 : 10;
    return metrics;
}

// A price has no padding: coin 20, gap 6 and text 40 make 66. A chip with symbol 15, gap 6, text
// 40 and padding 14 on both sides makes 89.
double garageBadgeWidth(const GarageBadgeLook& badge, const GarageBadgeMetrics& metrics) {
    if (badge.kind == QLatin1String("price")) {
        return metrics.coinSize + 6 + textWidth(metrics.priceFont, badge.text);
    }
    double content = 0;
    if (!badge.symbol.isEmpty()) content += metrics.chipSymbolSize;
    if (!badge.text.isEmpty()) {
        // The gap is counted only between a symbol and a text, not for a chip with just one of
        // them.
        if (content > 0) content += 6;
        content += textWidth(metrics.chipFont, badge.text);
    }
    const double padding = badge.kind == QLatin1String("goal") ? metrics.goalChipPadding : metrics.chipPadding;
    return content + 2 * padding;
}

GarageBadgeArrangementWidths garageBadgeArrangementWidths(const std::vector<GarageBadgeLook>& badges,
                                                          const std::vector<GarageBadgeLook>& shortBadges,
                                                          const GarageBadgeMetrics& metrics) {
    GarageBadgeArrangementWidths widths;
    for (std::size_t index = 0; index < badges.size(); ++index) {
        const double width = garageBadgeWidth(badges[index], metrics);
        // Widths 50, 60 and 70 give a row of 196, with two gaps of 8, and a column of 70. Empty
        // lists leave the widths at 0.
        widths.row += width + (index > 0 ? 8 : 0);
        widths.column = std::max(widths.column, width);
    }
    for (const GarageBadgeLook& badge : shortBadges) widths.shorter = std::max(widths.shorter, garageBadgeWidth(badge, metrics));
    return widths;
}

RacerGarageBadgeWidths::RacerGarageBadgeWidths(QObject* parent) : QObject(parent) {}

void RacerGarageBadgeWidths::setBadges(const QVariantList& value) {
    if (badges_ == value) return;
    badges_ = value;
    measure();
}

void RacerGarageBadgeWidths::setShortBadges(const QVariantList& value) {
    if (shortBadges_ == value) return;
    shortBadges_ = value;
    measure();
}

void RacerGarageBadgeWidths::setPanel(bool value) {
    if (panel_ == value) return;
    panel_ = value;
    measure();
}

void RacerGarageBadgeWidths::setTextScale(double value) {
    if (textScale_ == value) return;
    textScale_ = value;
    measure();
}

void RacerGarageBadgeWidths::setLargerText(bool value) {
    if (largerText_ == value) return;
    largerText_ = value;
    measure();
}

// The setters return early on an equal value, so inputsChanged always follows a real change. It is
// emitted before the new widths are stored, so its handlers still read the old ones; widthsChanged
// comes after, and only if a width differs.
void RacerGarageBadgeWidths::measure() {
    emit inputsChanged();
    const GarageBadgeArrangementWidths widths = garageBadgeArrangementWidths(
        looksOf(badges_), looksOf(shortBadges_), GarageBadgeMetrics::of(panel_, textScale_, largerText_));
    if (widths.row == widths_.row && widths.column == widths_.column && widths.shorter == widths_.shorter) return;
    widths_ = widths;
    emit widthsChanged();
}

}  // namespace RacerUI
