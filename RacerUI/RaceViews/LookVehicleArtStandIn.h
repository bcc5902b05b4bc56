#pragma once
// A vehicle picture in a look, as QML's `RacerLookVehicleArt` (theme, vehicleID, look, height,
// thumbnail, motion).
//
// Stands in for the looks' own vehicle art view until that view exists: it paints the one
// still picture the look renderer dresses (showroom, or the thumbnail when `thumbnail`),
// fitted into the item and centred, and ignores `motion` (no trail, glow, sparkles, glint or
// Shine badge). A vehicle without a drawing (the space edition's) paints nothing and says so
// through `hasPicture`, so the caller can draw its fallback.

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class LookVehicleArtStandIn : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RacerLookVehicleArt)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)
    Q_PROPERTY(QString vehicleID MEMBER vehicleID_ NOTIFY inputChanged)
    // A RacerRendering::RaceVehicleLook; anything else counts as the standard look.
    Q_PROPERTY(QVariant look MEMBER look_ NOTIFY inputChanged)
    Q_PROPERTY(bool thumbnail MEMBER thumbnail_ NOTIFY inputChanged)
    Q_PROPERTY(bool motion MEMBER motion_ NOTIFY inputChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)

public:
    explicit LookVehicleArtStandIn(QQuickItem* parent = nullptr);

    bool hasPicture() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_; }
    void paint(QPainter* painter) override;

signals:
    void inputChanged();
    void pictureChanged();

private:
    void refresh();

    QString theme_ = QStringLiteral("street");
    QString vehicleID_ = QStringLiteral("balanced");
    QVariant look_;
    bool thumbnail_ = false;
    bool motion_ = false;
    QImage picture_;
};

}  // namespace RacerUI
