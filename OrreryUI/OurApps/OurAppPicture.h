#pragma once
// A picture of an app's icon as the cache holds it, drawn to fill the item (cropped to keep
// its shape) inside a rounded rectangle: the icon tile's icon, or the card's glow, which
// fades from full strength at the top to nothing at the bottom. It reads only what the cache
// already holds and starts nothing; without a picture it draws nothing.

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace OrreryUI {

class OurAppPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString iconURL READ iconURL WRITE setIconURL NOTIFY changed)
    // "icon" or "glow".
    Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY changed)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    // Bumped by the card when its icon has arrived, so the picture is read again.
    Q_PROPERTY(int revision READ revision WRITE setRevision NOTIFY changed)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY changed)

public:
    explicit OurAppPicture(QQuickItem* parent = nullptr);

    QString iconURL() const { return iconURL_; }
    void setIconURL(const QString& value);
    QString picture() const { return picture_; }
    void setPicture(const QString& value);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double value);
    int revision() const { return revision_; }
    void setRevision(int value);
    bool hasPicture() const;

    void paint(QPainter* painter) override;

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

Q_SIGNALS:
    void changed();

private:
    QImage image() const;
    // The glow is a blur: drawn at a quarter of the item's size and scaled up, it looks the same
    // and costs a sixteenth.
    void chooseTextureSize();

    QString iconURL_;
    QString picture_ = QStringLiteral("icon");
    double cornerRadius_ = 0;
    int revision_ = 0;
};

}  // namespace OrreryUI
