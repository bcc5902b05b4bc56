#pragma once
// The QML items that draw the kit's pictures: a racer's avatar (art, art in gear, or its
// symbol) and named art of the application.

#include <QImage>
#include <QQuickImageProvider>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace RacerUI {

// The avatar picture clipped to a circle, when the avatar has art. `symbol` is what to draw
// when `hasPicture` is false. `helmet` and `outfit` hold a CosmeticDefinition or nothing.
class RacerAvatarPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString avatarID MEMBER avatarID_ NOTIFY inputChanged)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)
    Q_PROPERTY(QVariant helmet MEMBER helmet_ NOTIFY inputChanged)
    Q_PROPERTY(QVariant outfit MEMBER outfit_ NOTIFY inputChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY pictureChanged)

public:
    explicit RacerAvatarPicture(QQuickItem* parent = nullptr);
    bool hasPicture() const { return !picture_.isNull(); }
    QString symbol() const { return symbol_; }
    void paint(QPainter* painter) override;

signals:
    void inputChanged();
    void pictureChanged();

private:
    void refresh();

    QString avatarID_;
    QString theme_ = QStringLiteral("street");
    QVariant helmet_;
    QVariant outfit_;
    QImage picture_;
    QString symbol_ = QStringLiteral("star.fill");
};

// Serves the application's named art as "image://racerart/<name>".
class RacerArtImageProvider : public QQuickImageProvider {
public:
    RacerArtImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// Registers what the kit needs on an engine (the art image provider). Safe to call twice.
void installRacerKit(QQmlEngine& engine);

}  // namespace RacerUI
