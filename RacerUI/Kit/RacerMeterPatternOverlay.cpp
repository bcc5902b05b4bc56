/*
 * Paints a meter pattern chosen by name across the item's size; a new name schedules a repaint,
 * and paint looks the name up each time.
 */
#include "RacerUI/Kit/RacerMeterPatternOverlay.h"

#include <QPainter>

#include "RacerUI/Kit/MeterPatternDrawing.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"

namespace RacerUI {

RacerMeterPatternOverlay::RacerMeterPatternOverlay(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void RacerMeterPatternOverlay::setPattern(const QString& pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    emit patternChanged();
    // A painted item is redrawn on request, so without this the previous pattern could stay on
    // screen.
    update();
}

void RacerMeterPatternOverlay::paint(QPainter* painter) {
    const auto pattern = RavuzUzov::Json::enumFromRaw<RavuzUzov::MeterPattern>(pattern_.toStdString());
    if (!pattern) return;
    drawMeterPattern(*painter, size(), *pattern);
}

}  // namespace RacerUI
