/*
 * Breaks a list of sizes into rows, derives the total size and the positions from them, and
 * applies both to the visible children. wrapSize and wrapPositions each build their rows through
 * wrapRows, so for the same width they agree on the breaks. Changes of spacing, width or children
 * only request a polish; updatePolish then does the whole layout in one pass.
 */
#include "RacerUI/Kit/RacerWrapLayout.h"

#include <algorithm>
#include <cmath>

namespace RacerUI {

std::vector<WrapRow> wrapRows(const std::vector<QSizeF>& sizes, double spacing, double maxWidth) {
    std::vector<WrapRow> rows;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        const double w = sizes[i].width();
        const double h = sizes[i].height();
        // With spacing 8 and a maximum of 100, three children 40 wide give 40, then 88, then 136,
        // which is too wide, so the third starts a new row. The first child always opens a row,
        // whatever its width.
        if (!rows.empty() && !rows.back().indexes.empty() && maxWidth >= rows.back().width + spacing + w) {
            WrapRow& row = rows.back();
            row.indexes.push_back(i);
            row.width += spacing + w;
            row.height = std::max(row.height, h);
        } else {
            rows.push_back(WrapRow{{i}, w, h});
        }
    }
    return rows;
}

QSizeF wrapSize(const std::vector<QSizeF>& sizes, double spacing, double proposedWidth) {
    const auto rows = wrapRows(sizes, spacing, proposedWidth);
    double widest = 0;
    double height = 0;
    for (const auto& row : rows) {
        widest = std::max(widest, row.width);
        height += row.height;
    }
    // Spacing lies between rows only, so two rows 20 high at spacing 8 make 48. The check also
    // keeps the unsigned size() - 1 from wrapping round with no rows.
    if (!rows.empty()) height += spacing * static_cast<double>(rows.size() - 1);
    return {std::isfinite(proposedWidth) ? proposedWidth : widest, height};
}

// The result is in the order of `sizes`, not grouped by row, so callers can pair it with their
// children by index.
std::vector<QPointF> wrapPositions(const std::vector<QSizeF>& sizes, double spacing, double width) {
    std::vector<QPointF> positions(sizes.size());
    double y = 0;
    for (const auto& row : wrapRows(sizes, spacing, width)) {
        double x = 0;
        for (int index : row.indexes) {
            positions[index] = QPointF(x, y);
            x += sizes[index].width() + spacing;
        }
        y += row.height + spacing;
    }
    return positions;
}

RacerWrapLayout::RacerWrapLayout(QQuickItem* parent) : QQuickItem(parent) {}

void RacerWrapLayout::setSpacing(double value) {
    if (spacing_ == value) return;
    spacing_ = value;
    emit spacingChanged();
    polish();
}

std::vector<QQuickItem*> RacerWrapLayout::laidOutChildren() const {
    std::vector<QQuickItem*> out;
    for (QQuickItem* child : childItems()) {
        // Hidden children are left out entirely, so they leave neither a gap nor a doubled
        // spacing.
        if (child->isVisible()) out.push_back(child);
    }
    return out;
}

void RacerWrapLayout::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange && value.item) {
        // A child that changes its own size or visibility moves its neighbours.
        connect(value.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    }
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, value);
}

void RacerWrapLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the width decides the breaks. The height is a result of updatePolish, so reacting to it
    // would ask for a needless second pass.
    if (newGeometry.width() != oldGeometry.width()) polish();
}

void RacerWrapLayout::updatePolish() {
    const auto children = laidOutChildren();
    std::vector<QSizeF> sizes;
    sizes.reserve(children.size());
    for (QQuickItem* child : children) sizes.emplace_back(child->implicitWidth(), child->implicitHeight());

    // Without a width of its own the layout proposes none: everything on one row.
    const double proposed = widthValid() ? width() : std::numeric_limits<double>::infinity();
    const QSizeF wanted = wrapSize(sizes, spacing_, proposed);
    // With a width of its own the item leaves its implicit width alone and only the height follows
    // the rows; otherwise the widest row becomes the implicit width.
    setImplicitSize(std::isfinite(proposed) ? implicitWidth() : wanted.width(), wanted.height());
    // Uses the same sizes and proposed width as wrapSize above, so the children fill exactly the
    // height just asked for.
    const auto positions = wrapPositions(sizes, spacing_, proposed);
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->setPosition(positions[i]);
        children[i]->setSize(sizes[i]);
    }
}

}  // namespace RacerUI
