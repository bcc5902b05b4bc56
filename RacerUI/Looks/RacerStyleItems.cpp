/*
 * Provides the painted pieces of a racer's style on a shared base that unpacks the cosmetic, tells
 * the subclass, signals QML and schedules a repaint. Subclasses add their own inputs, such as a
 * size, a theme or a corner radius, and hand the drawing to shared functions. The shelf differs:
 * it paints its own board and keeps a child item behind it for the shadow, placed again whenever
 * the cosmetic or the geometry changes.
 */
#include "RacerUI/Looks/RacerStyleItems.h"

#include <QPainter>
#include <QPainterPath>

#include <QLinearGradient>

#include "RavuzUzov/Base/JsonRawValues.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "RacerUI/Looks/CabinetDrawing.h"
#include "RacerUI/Looks/StyleDrawing.h"
#include "RacerUI/Looks/SwatchDrawing.h"

namespace RacerUI {

RacerCosmeticItem::RacerCosmeticItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void RacerCosmeticItem::setItem(const QVariant& item) {
    item_ = item;
    std::optional<RavuzUzov::CosmeticDefinition> cosmetic;
    if (item.metaType() == QMetaType::fromType<RavuzUzov::CosmeticDefinition>())
        cosmetic = item.value<RavuzUzov::CosmeticDefinition>();
    // Two values that unpack to equal cosmetics, or both to none, stop here, so the subclass hook
    // and the repaint run on real changes alone.
    if (cosmetic == cosmetic_) return;
    cosmetic_ = std::move(cosmetic);
    // Runs before the signal, so a binding that reacts to itemChanged already sees the shelf's new
    // implicit height and shadow.
    cosmeticChanged();
    emit itemChanged();
    update();
}

RacerStyleItem::RacerStyleItem(QQuickItem* parent) : RacerCosmeticItem(parent) {}

void RacerStyleItem::setSize(double size) {
    if (size == size_) return;
    size_ = size;
    // The implicit size lets a layout reserve the square; the drawing itself uses size_, not the
    // item's actual width and height.
    setImplicitSize(size, size);
    emit sizeChanged();
    update();
}

void RacerFrameRing::paint(QPainter* painter) {
    // size() is RacerStyleItem's number here, hiding the QSizeF of the same name in QQuickItem
    // that RacerCabinetWall passes on.
    if (cosmetic()) drawFrameRing(*painter, size(), *cosmetic());
}

void RacerBadgePin::paint(QPainter* painter) {
    if (cosmetic()) drawBadgePin(*painter, size(), *cosmetic());
}

void RacerStyleSwatch::setTheme(const QString& theme) {
    if (theme == theme_) return;
    theme_ = theme;
    emit themeChanged();
    update();
}

void RacerStyleSwatch::paint(QPainter* painter) {
    if (!cosmetic()) return;
    // The text is resolved at paint time, and a name that matches no theme falls back to street.
    const auto theme = RavuzUzov::Json::enumFromRaw<RavuzUzov::RacerTheme>(theme_.toStdString())
                           .value_or(RavuzUzov::RacerTheme::street);
    drawStyleSwatch(*painter, size(), *cosmetic(), theme);
}

void RacerCabinetWall::setCornerRadius(double radius) {
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    emit cornerRadiusChanged();
    update();
}

void RacerCabinetWall::paint(QPainter* painter) {
    if (!cosmetic()) return;
    // The clip has to be in place before the wall is drawn. At radius 0 it is skipped and the wall
    // fills the rectangle to its corners.
    if (cornerRadius_ > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), size()), cornerRadius_, cornerRadius_);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(clip);
    }
    drawCabinetWallLook(*painter, size(), *cosmetic());
}

namespace {

// The shelf's drop shadow, sized by its board and grown by the blur's reach.
class ShelfShadow final : public QQuickPaintedItem {
public:
    explicit ShelfShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
        setAcceptedMouseButtons(Qt::NoButton);
        // A child with negative z is drawn beneath its parent's own content, which puts the shadow
        // under the board.
        setZ(-1);
    }
    void paint(QPainter* painter) override {
        const double margin = softShadowMargin(CabinetShelfLook::shadowBlur);
        QPainterPath board;
        // Takes off the margin that placeShadow() added on both sides: with a margin m, a shelf
        // 100 wide has a layer of 100 + 2m, and the board traced here is 100 wide again.
        board.addRoundedRect(QRectF(margin, margin, width() - 2 * margin, height() - 2 * margin),
                             CabinetShelfLook::cornerRadius, CabinetShelfLook::cornerRadius);
        paintSoftShadow(*painter, board, QColor::fromRgbF(0, 0, 0, float(CabinetShelfLook::shadowOpacity)),
                        CabinetShelfLook::shadowBlur);
    }
};

}  // namespace

RacerCabinetShelf::RacerCabinetShelf(QQuickItem* parent) : RacerCosmeticItem(parent), shadow_(new ShelfShadow(this)) {
    // The base constructor cannot reach this override, so it is called here to set the height and
    // shadow for no cosmetic. It needs shadow_, which the initializer list has already created.
    cosmeticChanged();
}

bool RacerCabinetShelf::shadowed() const { return cabinetShelfLook(cosmetic()).shadowed; }

void RacerCabinetShelf::paint(QPainter* painter) {
    // The board alone: its shadow is the layer behind.
    const auto look = cabinetShelfLook(cosmetic());
    QPainterPath board;
    board.addRoundedRect(QRectF(0, 0, width(), height()), CabinetShelfLook::cornerRadius, CabinetShelfLook::cornerRadius);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, look.top);
    shade.setColorAt(1, look.bottom);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawPath(board);
}

void RacerCabinetShelf::cosmeticChanged() {
    setImplicitHeight(cabinetShelfLook(cosmetic()).height);
    // Called directly because a shelf whose height is set explicitly gets no geometryChange from a
    // new implicit height, yet its shadow may have to appear or vanish.
    placeShadow();
}

void RacerCabinetShelf::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    placeShadow();
}

void RacerCabinetShelf::placeShadow() {
    const double margin = softShadowMargin(CabinetShelfLook::shadowBlur);
    shadow_->setVisible(shadowed());
    // Moving back by the margin lines the traced board up with the real one; the offset then
    // shifts it down.
    shadow_->setPosition(QPointF(-margin, -margin + CabinetShelfLook::shadowOffset));
    shadow_->setSize(QSizeF(width() + 2 * margin, height() + 2 * margin));
    shadow_->update();
}

}  // namespace RacerUI
