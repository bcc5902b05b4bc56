/*
 * Places a problem column and a keypad beside or under each other and reports the room they need.
 * Setters, child changes and width changes only call polish(), so several changes before a frame
 * end in one pass through updatePolish and layOut. That pass takes the width as input and gives
 * the height as a result.
 */
#include "RacerUI/Practice/RacerCockpitLayout.h"

#include <algorithm>

namespace RacerUI {

RacerCockpitLayout::RacerCockpitLayout(QQuickItem* parent) : QQuickItem(parent) {}

void RacerCockpitLayout::setSpacing(double value) {
    if (spacing_ == value) return;
    spacing_ = value;
    emit spacingChanged();
    polish();
}

void RacerCockpitLayout::setProblemMinimumWidth(double value) {
    if (problemMinimum_ == value) return;
    problemMinimum_ = value;
    emit problemMinimumWidthChanged();
    polish();
}

void RacerCockpitLayout::setKeypadMaximumWidth(double value) {
    if (keypadMaximum_ == value) return;
    keypadMaximum_ = value;
    emit keypadMaximumWidthChanged();
    polish();
}

void RacerCockpitLayout::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange && value.item) {
        // A child that grows or shrinks moves the other one (stacked) or the cockpit's height.
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    }
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, value);
}

void RacerCockpitLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only the width decides the arrangement. The height comes out of layOut, so a change of it
    // needs no new pass.
    if (newGeometry.width() != oldGeometry.width()) polish();
}

void RacerCockpitLayout::updatePolish() { layOut(); }

void RacerCockpitLayout::layOut() {
    // Invisible children and helpers such as a Repeater are in this list too, so they count
    // towards the two.
    const QList<QQuickItem*> children = childItems();
    // Without a width of its own the cockpit asks for the column's minimum beside the widest keypad.
    const double open = problemMinimum_ + spacing_ + keypadMaximum_;
    if (children.size() != 2) {
        setImplicitSize(0, 0);
        return;
    }
    // widthValid() is false while the width merely follows the implicit one, so the cockpit's own
    // request is not taken for a width given from outside.
    const double width = widthValid() && this->width() > 0 ? this->width() : open;
    const CockpitArrangement arrangement = CockpitArrangement::arrange(width, problemMinimum_, spacing_, keypadMaximum_);
    QQuickItem* problem = children[0];
    QQuickItem* keypad = children[1];
    double height = 0;
    if (!arrangement.stacked) {
        problem->setPosition({0, 0});
        problem->setWidth(arrangement.problemWidth);
        keypad->setPosition({arrangement.problemWidth + spacing_, 0});
        keypad->setWidth(arrangement.keypadWidth);
        // The heights are read after both widths are set, because wrapped content can change its
        // implicit height with its width.
        problem->setHeight(problem->implicitHeight());
        keypad->setHeight(keypad->implicitHeight());
        height = std::max(problem->implicitHeight(), keypad->implicitHeight());
    } else {
        problem->setPosition({0, 0});
        problem->setWidth(width);
        problem->setHeight(problem->implicitHeight());
        const double keypadWidth = std::min(width, keypadMaximum_);
        keypad->setWidth(keypadWidth);
        keypad->setHeight(keypad->implicitHeight());
        // With width 500, a keypad limit of 440, a problem height of 200 and spacing 24, the
        // keypad lands at x 30, y 224.
        keypad->setPosition({(width - keypadWidth) / 2, problem->implicitHeight() + spacing_});
        height = problem->implicitHeight() + spacing_ + keypad->implicitHeight();
    }
    // The width asked for is the same in both arrangements: a minimum of 300, spacing 24 and
    // keypad 440 give 764 even when stacked.
    setImplicitSize(open, height);
    if (!(arrangement == arrangement_)) {
        const bool wasStacked = arrangement_.stacked;
        arrangement_ = arrangement;
        // Of the arrangement only stacked is a property, so new column widths alone are stored
        // without a signal.
        if (wasStacked != arrangement.stacked) emit arrangementChanged();
    }
}

}  // namespace RacerUI
