#pragma once
// The drawn gold coin beside every coin amount: a gold face, a rim, an inner ring and a star.
// Decorative: the amount beside it carries the meaning.

#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

struct RacerCoinMetrics {
    double rimWidth = 0;    // max(0.07 × size, 1.5)
    double ringInset = 0;   // 0.17 × size
    double ringWidth = 0;   // max(0.04 × size, 1.0)
    double starSize = 0;    // 0.36 × size
    friend bool operator==(const RacerCoinMetrics&, const RacerCoinMetrics&) = default;
};
RacerCoinMetrics racerCoinMetrics(double size);

// The coin filling the square `face`, its star drawn sharp at `pixelRatio` pixels per point.
void drawCoin(QPainter& painter, const QRectF& face, double pixelRatio = 2);

class RacerCoin : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double size READ coinSize WRITE setCoinSize NOTIFY sizeChanged)

public:
    explicit RacerCoin(QQuickItem* parent = nullptr);
    double coinSize() const { return size_; }
    void setCoinSize(double value);
    void paint(QPainter* painter) override;

signals:
    void sizeChanged();

private:
    double size_ = 30;
};

}  // namespace RacerUI
