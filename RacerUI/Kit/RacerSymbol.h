#pragma once
// A symbol of the game drawn at a size in one colour: the element every screen uses for
// icons. A name the symbol table does not know draws a visible fallback icon.

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class RacerSymbol : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // The side of the symbol's square in points (also its implicit width and height).
    Q_PROPERTY(double pointSize READ pointSize WRITE setPointSize NOTIFY pointSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool known READ known NOTIFY nameChanged)

public:
    explicit RacerSymbol(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& value);
    double pointSize() const { return pointSize_; }
    void setPointSize(double value);
    QColor color() const { return colour_; }
    void setColor(const QColor& value);
    bool known() const;

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void pointSizeChanged();
    void colorChanged();

private:
    QString name_;
    double pointSize_ = 17;
    QColor colour_ = Qt::white;
};

}  // namespace RacerUI
