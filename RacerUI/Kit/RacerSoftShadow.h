#pragma once
// Soft shadows and glows without shader effects, so every screen also draws on the software
// renderer: a rounded shape drawn once per size, corner radius, colour and blur, blurred on
// the CPU and cached; a QML item shows it behind the element that casts it.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

// How far the blur reaches beyond the shape on every side (three standard deviations; the
// deviation is half the radius).
double softShadowMargin(double blurRadius);

// The blurred shape (a rounded rectangle of `shape` size and `cornerRadius`) in `colour`,
// centred in a picture `softShadowMargin` larger on every side. Cached.
QImage softShadowImage(QSizeF shape, double cornerRadius, const QColor& colour, double blurRadius);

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
