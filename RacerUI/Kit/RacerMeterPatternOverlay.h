#pragma once
// The meter skin's pattern laid over the meter's fill: a transparent, decorative layer that
// fills its frame and takes no hits.

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class RacerMeterPatternOverlay : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The pattern's name ("stripes", "dots", …); anything else draws nothing.
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)

public:
    explicit RacerMeterPatternOverlay(QQuickItem* parent = nullptr);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    void paint(QPainter* painter) override;

signals:
    void patternChanged();

private:
    QString pattern_;
};

}  // namespace RacerUI
