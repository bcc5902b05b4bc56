#pragma once
// The season's race look over a course banner (see SeasonLookDrawing.h): a transparent,
// decorative layer that fills its frame, takes no hits and is no accessibility element.

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class RacerSeasonLookOverlay : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A race look's raw value ("night", "ion-storm", …); day, or any other text, draws nothing.
    Q_PROPERTY(QString look READ look WRITE setLook NOTIFY lookChanged)
    // Carried with the look; the picture is the same in both editions.
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY themeChanged)

public:
    explicit RacerSeasonLookOverlay(QQuickItem* parent = nullptr);
    QString look() const { return look_; }
    void setLook(const QString& look);
    void paint(QPainter* painter) override;

signals:
    void lookChanged();
    void themeChanged();

private:
    QString look_ = QStringLiteral("day");
    QString theme_ = QStringLiteral("street");
};

}  // namespace RacerUI
