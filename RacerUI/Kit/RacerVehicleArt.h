#pragma once
// A vehicle's picture, or a symbol badge in the edition's accent when the application has no
// picture for it.

#include <optional>
#include <string>
#include <string_view>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The art name a vehicle is drawn with: with `thumbnail`, "VehicleThumb-<id>" when that art
// exists; otherwise "VehicleShowroom-<id>" when it exists; none when neither does. A missing
// identifier stands for "balanced". Each name is probed once per process.
std::optional<QString> vehicleArtImageName(const std::optional<std::string>& vehicleID, bool thumbnail);

// The picture itself, as above.
std::optional<QImage> vehicleArtImage(const std::optional<std::string>& vehicleID, bool thumbnail);

// The badge symbol by edition and body class: street handling and the others "car.side.fill",
// rugged "suv.side.fill"; space handling a turning diamond, rugged a half shield, the others
// "airplane". A missing identifier stands for "balanced".
std::string_view vehicleFallbackSymbol(RavuzUzov::RacerTheme theme, const std::optional<std::string>& vehicleID);

// The badge: a circle in the accent at 18 % opacity, its symbol at 0.38 of the side, bold.
inline constexpr double vehicleBadgeFillOpacity = 0.18;
inline constexpr double vehicleBadgeSymbolScale = 0.38;

// Paints what RacerVehicleArt shows in `frame`: the picture scaled to fit the frame's width
// and min(frame height, artHeight), centred; else the badge of side artHeight, centred.
void paintVehicleArt(QPainter& painter, const QRectF& frame, RavuzUzov::RacerTheme theme,
                     const std::optional<std::string>& vehicleID, double artHeight, bool thumbnail);

// The soft shadow a vehicle's art casts, blurred on the CPU (no shader effects) and cached:
// the art's own shape in one colour. RacerVehicleArt places it; the item reaches `margin`
// beyond the art on every side so the blur can fade out.
class RacerVehicleArtShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)
    Q_PROPERTY(QString vehicleID MEMBER vehicleID_ NOTIFY inputChanged)  // "" stands for balanced
    Q_PROPERTY(double artHeight MEMBER artHeight_ NOTIFY inputChanged)
    Q_PROPERTY(bool thumbnail MEMBER thumbnail_ NOTIFY inputChanged)
    Q_PROPERTY(QColor color MEMBER colour_ NOTIFY inputChanged)
    Q_PROPERTY(double blurRadius MEMBER blurRadius_ NOTIFY inputChanged)
    Q_PROPERTY(double margin READ margin NOTIFY inputChanged)

public:
    explicit RacerVehicleArtShadow(QQuickItem* parent = nullptr);
    double margin() const;
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    QString theme_ = QStringLiteral("street");
    QString vehicleID_;
    double artHeight_ = 120;
    bool thumbnail_ = false;
    QColor colour_ = Qt::black;
    double blurRadius_ = 0;
};

}  // namespace RacerUI
