/*
 * Places the visible child items in rows and columns computed by cardGridLayout. Changes of width,
 * spacing, children, their visibility or their implicit height all pass through requestLayout,
 * which ends in relayout. That pass sizes the cards, sets the grid's own implicit size and
 * announces a layout that differs from the last.
 */
#include "RacerUI/Garage/RacerCardGrid.h"

#include <optional>
#include <vector>

namespace RacerUI {

RacerCardGrid::RacerCardGrid(QQuickItem* parent) : QQuickItem(parent) {
    // With the default 150 and 14 this asks for 314.
    setImplicitWidth(2 * minimumCardWidth_ + spacing_);
}

void RacerCardGrid::setMinimumCardWidth(double value) {
    if (minimumCardWidth_ == value) return;
    minimumCardWidth_ = value;
    requestLayout();
    emit layoutChanged();
}

void RacerCardGrid::setSpacing(double value) {
    if (spacing_ == value) return;
    spacing_ = value;
    requestLayout();
    emit layoutChanged();
}

void RacerCardGrid::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is ignored: the rows are computed from the width, and the layout itself sets the
    // implicit height.
    if (newGeometry.width() != oldGeometry.width()) requestLayout();
}

void RacerCardGrid::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange && value.item) {
        // A card that asks for another height moves the rows below it.
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &RacerCardGrid::requestLayout);
        connect(value.item, &QQuickItem::visibleChanged, this, &RacerCardGrid::requestLayout);
        requestLayout();
    } else if (change == ItemChildRemovedChange) {
        // Drops both connections, so a card that has left no longer triggers layouts here.
        if (value.item) disconnect(value.item, nullptr, this, nullptr);
        requestLayout();
    }
}

void RacerCardGrid::updatePolish() { relayout(); }

void RacerCardGrid::requestLayout() {
    // Polishing gathers several changes before a frame into one updatePolish call. Without a
    // window no polish comes, so the work is done at once.
    if (window()) polish();
    else relayout();
}

void RacerCardGrid::relayout() {
    // Resizing cards below can change their implicit height and call back into here; the flag
    // stops that recursion.
    if (laying_) return;
    laying_ = true;
    std::vector<QQuickItem*> cards;
    for (QQuickItem* child : childItems()) {
        if (child->isVisible()) cards.push_back(child);
    }
    // A grid without a width yet proposes none, leaving the choice to cardGridLayout.
    const std::optional<double> proposed = width() > 0 ? std::optional<double>(width()) : std::nullopt;
    const auto heightOf = [&cards](std::size_t index, double cardWidth) {
        // The card's height at the card width: a card that wraps its text asks for more when
        // narrower.
        cards[index]->setWidth(cardWidth);
        return cards[index]->implicitHeight();
    };
    CardGridLayout layout = cardGridLayout(proposed, minimumCardWidth_, spacing_, cards.size(), heightOf);
    double top = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto columns = static_cast<std::size_t>(layout.columns);
        const std::size_t row = i / columns;
        const std::size_t column = i % columns;
        // With two columns, card 2 opens row 1, so `top` grows by the height of row 0 and one gap.
        if (i > 0 && column == 0) top += layout.rowHeights[row - 1] + spacing_;
        cards[i]->setPosition(QPointF(static_cast<double>(column) * (layout.cardWidth + spacing_), top));
        cards[i]->setSize(QSizeF(layout.cardWidth, layout.rowHeights[row]));
    }
    setImplicitWidth(2 * minimumCardWidth_ + spacing_);
    setImplicitHeight(layout.height);
    const bool changed = !(layout == layout_);
    layout_ = std::move(layout);
    // Cleared before the signal, so a handler may ask for a new layout.
    laying_ = false;
    if (changed) emit layoutChanged();
}

}  // namespace RacerUI
