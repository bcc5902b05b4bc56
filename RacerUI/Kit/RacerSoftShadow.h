#pragma once
// Soft shadows and glows without shader effects, so every screen also draws on the software
// renderer: a shape (a rounded rectangle or any path) drawn once per size, colour and blur,
// blurred on the CPU and cached; a QML item or a painter draws it behind what casts it.

#include <functional>

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace RacerUI {

// How far the blur reaches beyond the shape on every side (three standard deviations; the
// deviation is half the radius).
double softShadowMargin(double blurRadius);

// The blurred shape (a rounded rectangle of `shape` size and `cornerRadius`) in `colour`,
// centred in a picture `softShadowMargin` larger on every side. Cached.
QImage softShadowImage(QSizeF shape, double cornerRadius, const QColor& colour, double blurRadius);

// The blurred mask of any shape (the path filled) in `colour`: a picture of the path's bounds
// grown by `softShadowMargin` on every side, at one pixel per unit of the path's coordinates
// times `pixelScale`. `origin` is where the picture's top-left corner lies in the path's
// coordinates. Cached per shape, colour, blur and scale, so a shape drawn every frame is
// blurred once.
struct SoftShadowPicture {
    QImage image;
    QPointF origin;
};
SoftShadowPicture softShadowImage(const QPainterPath& shape, const QColor& colour, double blurRadius,
                                  double pixelScale = 1.0);

// The blurred alpha of any mask picture (its own colours ignored) in `colour`, blurred by
// `blurPixels` of its pixels; the mask should leave `softShadowMargin` clear on every side for
// the blur to fade out. Cached under `key`, which names everything the mask is drawn from:
// `drawMask` runs only when the cache has no picture for it.
QImage softShadowOfMask(const QString& key, const QColor& colour, double blurPixels,
                        const std::function<QImage()>& drawMask);

// Draws the blurred mask of `shape`, moved by `offset`, where the painter would fill the shape.
void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QColor& colour, double blurRadius,
                     QPointF offset = {});

// Put it where the shape is and it draws the glow around it: the item grows by the margin on
// every side itself (x/y/width/height follow the shape properties).
class RacerSoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double shapeWidth MEMBER shapeWidth_ NOTIFY shapeChanged)
    Q_PROPERTY(double shapeHeight MEMBER shapeHeight_ NOTIFY shapeChanged)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius_ NOTIFY shapeChanged)
    Q_PROPERTY(double blurRadius MEMBER blurRadius_ NOTIFY shapeChanged)
    Q_PROPERTY(QColor color MEMBER colour_ NOTIFY shapeChanged)
    Q_PROPERTY(double margin READ margin NOTIFY shapeChanged)

public:
    explicit RacerSoftShadow(QQuickItem* parent = nullptr);
    double margin() const { return softShadowMargin(blurRadius_); }
    void paint(QPainter* painter) override;

signals:
    void shapeChanged();

private:
    double shapeWidth_ = 0;
    double shapeHeight_ = 0;
    double cornerRadius_ = 0;
    double blurRadius_ = 0;
    QColor colour_ = Qt::black;
};

}  // namespace RacerUI
