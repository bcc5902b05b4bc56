#pragma once
// The glowing disc behind an intro step's motif: a circle filling the square, lit from its
// centre in the edition's colour (at 0.28 within 4 points) fading to night at 0.6 of the side.

#include <QPainter>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

void paintIntroDisc(QPainter& painter, const QRectF& square, RavuzUzov::RacerTheme theme);

class RacerIntroDisc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)

public:
    explicit RacerIntroDisc(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    QString theme_ = QStringLiteral("street");
};

}  // namespace RacerUI
