/*
 * Paints the chosen look over the item's whole size, and repaints when `setLook()` gets a
 * different one.
 */
#include "RacerUI/Kit/RacerSeasonLookOverlay.h"

#include <QPainter>

#include "RacerUI/Kit/SeasonLookDrawing.h"

namespace RacerUI {

RacerSeasonLookOverlay::RacerSeasonLookOverlay(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // With no mouse buttons accepted, presses go on to the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAntialiasing(true);
}

void RacerSeasonLookOverlay::setLook(const QString& look) {
    if (look == look_) return;
    look_ = look;
    emit lookChanged();
    update();
}

void RacerSeasonLookOverlay::paint(QPainter* painter) {
    drawSeasonLook(*painter, size(), RacerRendering::raceLookOrDay(look_.toStdString()));
}

}  // namespace RacerUI
