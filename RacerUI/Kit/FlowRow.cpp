/*
 * Lays out visible children in wrapping rows during the polish step. Changes to spacing, width,
 * the child list or a child's implicit size or visibility only request a polish; updatePolish then
 * measures the children, reports the implicit size and places them. Size and positions come from
 * the same sizes, spacing and limit, so the reported size matches the layout.
 */
#include "RacerUI/Kit/FlowRow.h"

#include <algorithm>

#include "RacerUI/Kit/RacerWrapLayout.h"

namespace RacerUI {

QSizeF flowRowSize(const std::vector<QSizeF>& sizes, double spacing, double limit) {
    if (sizes.empty()) return {0, 0};
    double widest = 0;
    double height = 0;
    const auto rows = wrapRows(sizes, spacing, limit);
    for (const auto& row : rows) {
        widest = std::max(widest, row.width);
        height += row.height;
    }
    // Three rows with a spacing of 8 add 16. The unsigned subtraction relies on the early return
    // for an empty list.
    height += spacing * static_cast<double>(rows.size() - 1);
    // A lone child 140 wide under a limit of 100 reports 100, though it keeps its own width when
    // placed.
    return {std::min(limit, widest), height};
}

FlowRow::FlowRow(QQuickItem* parent) : QQuickItem(parent) {}

void FlowRow::setSpacing(double value) {
    if (spacing_ == value) return;
    spacing_ = value;
    emit spacingChanged();
    polish();
}

void FlowRow::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange && value.item) {
        // A child that changes its own size or visibility moves its neighbours.
        connect(value.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    }
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, value);
}

void FlowRow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height has no effect on wrapping, so the height change that follows from a new implicit size
    // does not start another pass.
    if (newGeometry.width() != oldGeometry.width()) polish();
}

void FlowRow::updatePolish() {
    std::vector<QQuickItem*> children;
    std::vector<QSizeF> sizes;
    for (QQuickItem* child : childItems()) {
        // Hidden children take no space, and skipping them here keeps `children` and `sizes` in
        // step for the shared index below.
        if (!child->isVisible()) continue;
        children.push_back(child);
        sizes.emplace_back(child->implicitWidth(), child->implicitHeight());
    }
    // A width set from outside is the limit; without one, every child sits on one row.
    const double limit = widthValid() ? width() : std::numeric_limits<double>::infinity();
    const QSizeF wanted = flowRowSize(sizes, spacing_, limit);
    // Without an explicit width this changes the row's own width and may request another polish,
    // but the limit stays infinite, so the result settles.
    setImplicitSize(wanted.width(), wanted.height());
    const auto positions = wrapPositions(sizes, spacing_, limit);
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->setPosition(positions[i]);
        children[i]->setSize(sizes[i]);
    }
}

}  // namespace RacerUI
