/*
 * Computes the sizes, colours and positions for trophies and roll-ups; apart from
 * drawRollupBadge(), which paints, the functions only return values. A place value picks a level,
 * and the level picks the look that the badge painter also takes its colours from. For a shelf,
 * placeValueEntries() lists trophies and row breaks, nineAcrossRows() splits children at such
 * breaks, and nineAcrossLayout() turns the rows into rectangles. No state is kept between calls.
 */
#include "RacerUI/Collections/RollupCard.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/StandardColours.h"

namespace RacerUI {

// The limit is applied before the cast, so a huge place cannot overflow int: place 7 gives level 5
// and place -2 gives level 1.
int rollupTrophyLevel(std::int64_t place) { return static_cast<int>(std::clamp<std::int64_t>(place, 0, 4)) + 1; }

RollupTrophyLook rollupTrophyLook(std::int64_t place, std::int64_t value, double width) {
    const double w = std::isfinite(width) ? std::max(width, 0.0) : 0.0;
    RollupTrophyLook look;
    look.level = rollupTrophyLevel(place);
    const bool single = look.level == 1;
    look.height = single ? w : 1.34 * w;
    look.pictureHeight = single ? w : 0.9 * w;
    look.glow = look.level >= 4;
    look.glowSide = 1.1 * w;
    look.star = look.level == 3;
    look.starSize = 0.26 * w;
    look.starOffset = 0.32 * w;
    look.badge = !single;
    // A level 1 look leaves here with the badge fields at their defaults, so its text and colour
    // list stay empty.
    if (!look.badge) return look;
    look.badgeHeight = 0.34 * w;
    look.badgeRadius = 0.3 * look.badgeHeight;
    // At width 20 the badge is 6.8 high and 0.62 of that is about 4.2, so the font size is raised
    // to 6.
    look.badgeFontSize = std::max(0.62 * look.badgeHeight, 6.0);
    look.badgeText = groupedNumberText(value);
    namespace Standard = StandardColours;
    switch (look.level) {
        case 2: look.badgeColours = {QColor::fromRgbF(0.95f, 0.95f, 0.95f), Palette::silver.toQColor()}; break;
        case 3: look.badgeColours = {Palette::goldLight.toQColor(), Palette::gold.toQColor()}; break;
        case 4: look.badgeColours = {QColor::fromRgbF(0.88f, 0.98f, 1.0f), QColor::fromRgbF(0.62f, 0.86f, 0.95f)}; break;
        default:
            look.badgeAcross = true;
            for (const auto& c : {Standard::red, Standard::orange, Standard::yellow, Standard::green, Standard::cyan,
                                  Standard::blue}) {
                look.badgeColours.push_back(c.toQColor());
            }
            break;
    }
    return look;
}

void drawRollupBadge(QPainter& painter, QSizeF size, int level) {
    const double w = size.width(), h = size.height();
    // Levels from 2 up have at least two colours, which keeps the division by count - 1 below from
    // dividing by zero.
    if (level < 2 || !isDrawableSize(w, h)) return;
    // The look is asked for by place, one less than the level. The value 0 affects only the badge
    // text, which is not drawn here.
    const auto look = rollupTrophyLook(level - 1, 0, w);
    QLinearGradient fill = look.badgeAcross ? QLinearGradient(0, 0, w, 0) : QLinearGradient(0, 0, 0, h);
    const auto count = look.badgeColours.size();
    for (std::size_t i = 0; i < count; ++i) fill.setColorAt(double(i) / double(count - 1), look.badgeColours[i]);
    const double radius = 0.3 * h;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0, 0, w, h), radius, radius);
    // The border lies inside the edge: its centre line is half its width in.
    const double border = 0.8;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.6f), border));
    const QRectF inside(border / 2, border / 2, w - border, h - border);
    painter.drawRoundedRect(inside, std::max(radius - border / 2, 0.0), std::max(radius - border / 2, 0.0));
    painter.restore();
}

RollupScene rollupScene(std::int64_t value, double width, double height, bool compact, bool merged, bool reducedMotion) {
    RollupScene scene;
    // The place of the value (1 for 10, 2 for 100 …) counted exactly on the integer.
    std::int64_t p = 0;
    // 1000 is divided three times and gives 3; a value below 10 gives 0.
    for (std::int64_t v = value; v >= 10; v /= 10) ++p;
    // The 36 taken off below is the nine gaps of 4 between ten trophies: a width of 276 leaves 24
    // for each.
    const double w = std::isfinite(width) ? width : 0.0;
    const double h = std::isfinite(height) ? std::max(height, 0.0) : 0.0;
    // A scene narrower than 36 has no room for small trophies: they shrink to nothing.
    scene.smallSize = std::max(std::min((w - 36) / 10, compact ? 26.0 : 32.0), 0.0);
    if (compact) {
        // 0.75 × 80 is 60 and, in the branch below, 0.75 × 100 is 75, so the size does not jump at
        // either limit.
        scene.bigSize = h > 80 ? 60 : 0.75 * h;
    } else {
        scene.bigSize = h > 100 ? 75 : 0.75 * h;
    }
    // For 100 the small trophies have place 1 and value 10, and the big one place 2 and value 100.
    scene.smallPlace = std::max<std::int64_t>(p - 1, 0);
    scene.smallValue = value / 10;
    scene.bigPlace = scene.smallPlace + 1;
    scene.bigValue = value;
    // With reduced motion nothing slides or changes size; only the opacities differ between the
    // two states.
    const bool gathered = merged && !reducedMotion;
    for (std::size_t i = 0; i < scene.offsets.size(); ++i) {
        // Index 4.5 is the middle of ten, so at size 26 the offsets run from -135 to 135 in steps
        // of 30.
        scene.offsets[i] = gathered ? 0.0 : (scene.smallSize + 4) * (double(i) - 4.5);
    }
    scene.smallScale = gathered ? 0.4 : 1.0;
    scene.smallOpacity = merged ? 0.0 : 1.0;
    scene.bigScale = merged || reducedMotion ? 1.0 : 0.3;
    scene.bigOpacity = merged ? 1.0 : 0.0;
    scene.textOpacity = merged ? 1.0 : 0.0;
    return scene;
}

std::vector<PlaceValueEntry> placeValueEntries(const RavuzUzov::TrophyRollup& rollup) {
    std::vector<PlaceValueEntry> entries;
    if (rollup.groups.empty()) {
        entries.push_back({false, 0, 1, true});
        return entries;
    }
    for (const auto& group : rollup.groups) {
        for (std::int64_t i = 0; i < group.count; ++i) entries.push_back({false, group.place, group.value, false});
        // The last group gets a break too; nineAcrossRows() drops the empty row it opens.
        entries.push_back({true, 0, 0, false});
    }
    return entries;
}

double nineAcrossTrophyWidth(std::optional<double> width, double maximum, double spacing) {
    if (!width || !std::isfinite(*width) || *width <= 0) return maximum;
    // Width 300 with spacing 3 gives (300 - 24) ÷ 9, about 30.7. The floor of 14 is applied last,
    // so it wins over a smaller maximum, and nine trophies can then be wider than the width
    // offered.
    return std::max(std::min((*width - 8 * spacing) / 9, maximum), 14.0);
}

std::vector<std::vector<std::size_t>> nineAcrossRows(std::span<const bool> isBreak) {
    std::vector<std::vector<std::size_t>> rows(1);
    for (std::size_t i = 0; i < isBreak.size(); ++i) {
        if (!isBreak[i]) {
            rows.back().push_back(i);
        } else if (!rows.back().empty()) {
            rows.emplace_back();
        }
    }
    // nineAcrossLayout() relies on this: an empty row has no tallest child, and its size minus one
    // would wrap around.
    std::erase_if(rows, [](const auto& row) { return row.empty(); });
    return rows;
}

NineAcrossLayout nineAcrossLayout(std::optional<double> width, double maximum, double spacing,
                                  std::span<const bool> isBreak,
                                  const std::function<double(std::size_t, double)>& heightAt) {
    NineAcrossLayout layout;
    const double s = nineAcrossTrophyWidth(width, maximum, spacing);
    layout.trophyWidth = s;
    layout.places.assign(isBreak.size(), QRectF());
    double y = 0;
    double widest = 0;
    const auto rows = nineAcrossRows(isBreak);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        std::vector<double> heights;
        heights.reserve(row.size());
        for (const std::size_t child : row) heights.push_back(std::max(heightAt(child, s), 0.0));
        const double rowHeight = *std::max_element(heights.begin(), heights.end());
        // In a row with heights 20 and 30 the shorter child starts 10 lower, so both end on the
        // same line.
        for (std::size_t j = 0; j < row.size(); ++j) {
            // Bottom-leading corner at (j × (s + spacing), y + the row's height).
            layout.places[row[j]] = QRectF(double(j) * (s + spacing), y + rowHeight - heights[j], s, heights[j]);
        }
        widest = std::max(widest, double(row.size()) * s + double(row.size() - 1) * spacing);
        y += rowHeight;
        // Spacing goes between rows only, so the total height ends at the last row's baseline.
        if (r + 1 < rows.size()) y += spacing;
    }
    layout.height = y;
    layout.width = width && std::isfinite(*width) ? *width : widest;
    return layout;
}

}  // namespace RacerUI
