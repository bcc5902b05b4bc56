#pragma once
// Draws one of the race views' shapes (RaceShapes.h) filling the item, in one colour, with an
// optional soft glow around it.

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class RaceShapeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RaceShape)
    // "car", "rocket", "visorEyes", "halfDisc" or "radialGlow" (the colour fading to clear
    // towards the edge of the largest centred circle); anything else draws nothing.
    Q_PROPERTY(QString shape READ shape WRITE setShape NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // Radius of a glow in the shape's colour drawn under it; 0 for none.
    Q_PROPERTY(double glowRadius READ glowRadius WRITE setGlowRadius NOTIFY glowRadiusChanged)
    Q_PROPERTY(double glowOpacity READ glowOpacity WRITE setGlowOpacity NOTIFY glowRadiusChanged)
    // The shape is drawn this far inside the item's edges, leaving room for its glow.
    Q_PROPERTY(double inset READ inset WRITE setInset NOTIFY glowRadiusChanged)

public:
    explicit RaceShapeItem(QQuickItem* parent = nullptr);

    QString shape() const { return shape_; }
    void setShape(const QString& value);
    QColor color() const { return colour_; }
    void setColor(const QColor& value);
    double glowRadius() const { return glowRadius_; }
    void setGlowRadius(double value);
    double glowOpacity() const { return glowOpacity_; }
    void setGlowOpacity(double value);
    double inset() const { return inset_; }
    void setInset(double value);

    void paint(QPainter* painter) override;

signals:
    void shapeChanged();
    void colorChanged();
    void glowRadiusChanged();

private:
    QString shape_;
    QColor colour_ = Qt::white;
    double glowRadius_ = 0;
    double glowOpacity_ = 0.9;
    double inset_ = 0;
};

}  // namespace RacerUI
