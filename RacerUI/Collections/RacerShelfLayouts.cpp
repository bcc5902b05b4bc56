/*
 * Places QML children in equal columns, with the arithmetic left to the plain layout functions and
 * the measuring done on the live items. The base class listens to its children and its own width,
 * gathers the visible children in updatePolish and hands them to the subclass's layOut. Both
 * subclasses work in the same order: wanted size, columns for that width, rows, positions, then
 * the implicit size and laidOut. They differ in height: shelf columns leave each child its own,
 * while the grid gives a whole row one height.
 */
#include "RacerUI/Collections/RacerShelfLayouts.h"

#include <algorithm>
#include <optional>

#include <QQmlContext>
#include <QQmlProperty>
#include <QtQml/qqml.h>

#include "RacerUI/Collections/ShelfLayouts.h"

namespace RacerUI {

RacerRowsLayout::RacerRowsLayout(QQuickItem* parent) : QQuickItem(parent) {
    connect(this, &RacerRowsLayout::spacingChanged, this, &RacerRowsLayout::relayout);
}

void RacerRowsLayout::setSpacing(double value) {
    if (spacing_ == value) return;
    spacing_ = value;
    emit spacingChanged();
}

void RacerRowsLayout::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange && data.item) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &RacerRowsLayout::relayout);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &RacerRowsLayout::relayout);
        connect(data.item, &QQuickItem::visibleChanged, this, &RacerRowsLayout::relayout);
        // Layout.minimumWidth is an attached property, found by name through the child's QML
        // context; a child without a context is left out. The connection is made by slot name, so
        // relayout has to stay a declared slot.
        if (QQmlContext* context = qmlContext(data.item)) {
            QQmlProperty(data.item, QStringLiteral("Layout.minimumWidth"), context).connectNotifySignal(this, SLOT(relayout()));
        }
        relayout();
    } else if (change == ItemChildRemovedChange && data.item) {
        disconnect(data.item, nullptr, this, nullptr);
        relayout();
    }
}

void RacerRowsLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A change of height alone asks for nothing, since the layouts are offered just a width and
    // set the implicit height themselves.
    if (newGeometry.width() != oldGeometry.width()) relayout();
}

void RacerRowsLayout::updatePolish() {
    // Children are resized while being measured, which can run bindings; a nested call must not
    // start a second pass over half-placed children.
    if (laying_) return;
    laying_ = true;
    QList<QQuickItem*> children;
    for (QQuickItem* child : childItems()) {
        // A repeater is an item of its own that lays nothing out; hidden children take no room.
        if (child->isVisible() && !child->inherits("QQuickRepeater")) children << child;
    }
    layOut(children);
    laying_ = false;
}

double RacerRowsLayout::minimumWidth(QQuickItem* child) {
    if (QQmlContext* context = qmlContext(child)) {
        const QQmlProperty minimum(child, QStringLiteral("Layout.minimumWidth"), context);
        // The name does not resolve where the child's QML does not import the Layout type; the
        // implicit width then stands in, as it does for a minimum of 0 or less.
        if (minimum.isValid()) {
            const double value = minimum.read().toDouble();
            if (value > 0) return value;
        }
    }
    return child->implicitWidth();
}

double RacerRowsLayout::heightAt(QQuickItem* child, double width) {
    // Measuring leaves its mark: the child keeps the last width tried, so each layOut has to set
    // the final size after its last measurement.
    child->setWidth(width);
    return child->implicitHeight();
}

void RacerShelfColumns::layOut(const QList<QQuickItem*>& children) {
    const auto n = static_cast<std::size_t>(children.size());
    const auto at = [&](std::size_t i) { return children[static_cast<qsizetype>(i)]; };
    const std::optional<double> offered = widthValid() ? std::optional(width()) : std::nullopt;
    const auto wanted = shelfColumnsSize(
        offered, spacing(), n, [&](std::size_t i) { return minimumWidth(at(i)); },
        [&](std::size_t i) { return at(i)->implicitWidth(); }, [&](std::size_t i, double w) { return heightAt(at(i), w); });
    double widestMinimum = 0;
    for (QQuickItem* child : children) widestMinimum = std::max(widestMinimum, minimumWidth(child));
    // Columns are worked out from the wanted width, not the offered one, which may be absent. The
    // widest minimum goes in so that the column count takes the most demanding child into account.
    const auto columns = shelfColumns(wanted.width(), spacing(), widestMinimum);
    const auto rows = layoutRows(n, columns.count, columns.width, [&](std::size_t i, double w) { return heightAt(at(i), w); });
    const auto positions = layoutPositions(rows, columns.width, spacing());
    for (std::size_t i = 0; i < n; ++i) {
        at(i)->setPosition(positions[i]);
        // Measured again at the final width, because the sizing above may have left the child at
        // another one.
        at(i)->setSize({columns.width, heightAt(at(i), columns.width)});
    }
    setImplicitSize(wanted.width(), wanted.height());
    columns_ = columns.count;
    emit laidOut();
}

RacerAdaptiveGrid::RacerAdaptiveGrid(QQuickItem* parent) : RacerRowsLayout(parent) {
    // Replaces the base class's spacing of 16 for the grid; QML can still set its own.
    setSpacing(10);
    connect(this, &RacerAdaptiveGrid::minimumChanged, this, &RacerAdaptiveGrid::relayout);
}

void RacerAdaptiveGrid::setMinimum(double value) {
    if (minimum_ == value) return;
    minimum_ = value;
    emit minimumChanged();
}

void RacerAdaptiveGrid::layOut(const QList<QQuickItem*>& children) {
    const auto n = static_cast<std::size_t>(children.size());
    const auto at = [&](std::size_t i) { return children[static_cast<qsizetype>(i)]; };
    const auto measure = [&](std::size_t i, double w) { return heightAt(at(i), w); };
    const std::optional<double> offered = widthValid() ? std::optional(width()) : std::nullopt;
    const auto wanted = adaptiveGridSize(offered, minimum_, spacing(), n, measure);
    // As in the shelf columns, the wanted width decides, so the grid also has columns when no
    // width is offered.
    const auto columns = adaptiveGridColumns(wanted.width(), minimum_, spacing());
    const auto rows = layoutRows(n, columns.count, columns.width, measure);
    const auto positions = layoutPositions(rows, columns.width, spacing());
    // Every tile of a row is given the row's height.
    for (const auto& row : rows) {
        // A row covers the children from begin up to but not including end, and positions are
        // indexed by child across all rows.
        for (std::size_t i = row.begin; i < row.end; ++i) {
            at(i)->setPosition(positions[i]);
            at(i)->setSize({columns.width, row.height});
        }
    }
    setImplicitSize(wanted.width(), wanted.height());
    columns_ = columns.count;
    emit laidOut();
}

}  // namespace RacerUI
