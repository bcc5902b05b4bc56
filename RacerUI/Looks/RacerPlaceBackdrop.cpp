/*
 * Keeps the QVariant it was given beside the cosmetic unpacked from it, and hands the cosmetic to
 * drawPlaceBackdrop at the item's current size.
 */
#include "RacerUI/Looks/RacerPlaceBackdrop.h"

#include <QPainter>

#include "RacerUI/Looks/BackdropDrawing.h"

namespace RacerUI {

RacerPlaceBackdrop::RacerPlaceBackdrop(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void RacerPlaceBackdrop::setItem(const QVariant& item) {
    item_ = item;
    std::optional<RavuzUzov::CosmeticDefinition> cosmetic;
    if (item.metaType() == QMetaType::fromType<RavuzUzov::CosmeticDefinition>())
        cosmetic = item.value<RavuzUzov::CosmeticDefinition>();
    // Compared after unpacking, so going from undefined to a text value, both nullopt here, costs
    // no signal and no repaint.
    if (cosmetic == cosmetic_) return;
    cosmetic_ = std::move(cosmetic);
    emit itemChanged();
    update();
}

void RacerPlaceBackdrop::paint(QPainter* painter) {
    if (cosmetic_) drawPlaceBackdrop(*painter, size(), *cosmetic_);
}

}  // namespace RacerUI
