#pragma once
// The sticker badge: a round sticker with its symbol, a coloured disc once earned and a dark
// disc with a dashed outline while still to earn, and for a ladder a small ribbon banner with
// the rung under the disc. The shapes are plain functions drawn through a painter; two painted
// items put them on screen, and RacerStickerBadge.qml lays out the disc, the ribbon and the
// ribbon's text. The badge is decoration: whoever shows it speaks for it.

#include <optional>

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/CosmeticColour.h"

class QPainter;

namespace RacerUI {

struct StickerCell;

// The tint of a badge: the sticker's colour, else racerSlate.
QColor stickerTint(const std::optional<RavuzUzov::CosmeticColour>& colour);

// The ink of an earned disc's symbol: white, or deep navy on a tint so light (a relative
// luminance above 0.8, white and near-white) that a white symbol would not show on it.
QColor stickerSymbolInk(const QColor& tint);

// The ribbon text's size in points for a badge of `size`: max(0.17 × size, 10); it may shrink
// to 0.6 of that to fit.
double stickerRibbonTextSize(double size);

// How deep each end's V-shaped notch cuts into a ribbon of that size: min(0.08 × width,
// 0.35 × height).
double ribbonNotchDepth(double width, double height);

// The ribbon banner in `rect`: a band whose two ends each have a notch cut in to the middle.
QPainterPath ribbonShape(const QRectF& rect);

// The disc of a badge of `size` at (0, 0): earned, a gradient of the tint with a white rim
// and the symbol in its ink, a white one with a small shadow; otherwise a deep-navy disc with
// a dashed steel outline and a steel symbol. `pixelRatio` sharpens the symbol on dense screens.
void paintStickerDisc(QPainter& painter, double size, bool earned, const QColor& tint, const QString& symbol,
                      double pixelRatio = 1.0);

// The ribbon's banner in `rect`: cream when earned; navy with a steel outline otherwise.
void paintStickerRibbon(QPainter& painter, const QRectF& rect, bool earned);

// A cell as the badge and its callers read it in QML: {id, symbol, tint, ribbon ("" for
// none), earned, title}.
QVariantMap stickerCellMap(const StickerCell& cell);

// The disc, sized by the item (the smaller side is the diameter).
class RacerStickerDisc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol MEMBER symbol_ NOTIFY lookChanged)
    Q_PROPERTY(QColor tint MEMBER tint_ NOTIFY lookChanged)
    Q_PROPERTY(bool earned MEMBER earned_ NOTIFY lookChanged)

public:
    explicit RacerStickerDisc(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    QString symbol_;
    QColor tint_;
    bool earned_ = false;
};

// The ribbon's banner, filling the item, and the size of its text for the badge's size.
class RacerStickerRibbon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool earned MEMBER earned_ NOTIFY lookChanged)
    Q_PROPERTY(double badgeSize MEMBER badgeSize_ NOTIFY lookChanged)
    Q_PROPERTY(double textSize READ textSize NOTIFY lookChanged)

public:
    explicit RacerStickerRibbon(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    double textSize() const { return stickerRibbonTextSize(badgeSize_); }

signals:
    void lookChanged();

private:
    bool earned_ = false;
    double badgeSize_ = 56;
};

}  // namespace RacerUI
