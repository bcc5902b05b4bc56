#include "RacerUI/Looks/RacerStyleItems.h"

#include <QPainter>

#include "RacerUI/Looks/StyleDrawing.h"

namespace RacerUI {

RacerStyleItem::RacerStyleItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void RacerStyleItem::setItem(const QVariant& item) {
    item_ = item;
    std::optional<RavuzUzov::CosmeticDefinition> cosmetic;
    if (item.metaType() == QMetaType::fromType<RavuzUzov::CosmeticDefinition>())
        cosmetic = item.value<RavuzUzov::CosmeticDefinition>();
    if (cosmetic == cosmetic_) return;
    cosmetic_ = std::move(cosmetic);
    emit itemChanged();
    update();
}

void RacerStyleItem::setSize(double size) {
    if (size == size_) return;
    size_ = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    update();
}

void RacerFrameRing::paint(QPainter* painter) {
    if (cosmetic()) drawFrameRing(*painter, size(), *cosmetic());
}

void RacerBadgePin::paint(QPainter* painter) {
    if (cosmetic()) drawBadgePin(*painter, size(), *cosmetic());
}

}  // namespace RacerUI
