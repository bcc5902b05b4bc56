#pragma once
// A symbol from the shared symbol table drawn at a size in one colour: the support screens'
// icons. A name the table does not know draws its visible fallback icon.

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace OrreryUI {

class SupportSymbol : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    // The side of the symbol's square in points (also its implicit width and height).
    Q_PROPERTY(double pointSize READ pointSize WRITE setPointSize NOTIFY pointSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The icon file drawn for `name` (the fallback icon for a name the table does not know),
    // for a control that draws the picture itself: a button's icon beside its label, tinted
    // and laid out inside the button's padding by the button's style.
    Q_PROPERTY(QUrl source READ source NOTIFY nameChanged)

public:
    explicit SupportSymbol(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& value);
    double pointSize() const { return pointSize_; }
    void setPointSize(double value);
    QColor color() const { return colour_; }
    void setColor(const QColor& value);
    QUrl source() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void nameChanged();
    void pointSizeChanged();
    void colorChanged();

private:
    QString name_;
    double pointSize_ = 17;
    QColor colour_ = Qt::black;
};

}  // namespace OrreryUI
