/*
 * Renders a vehicle picture whenever an input changes and keeps it, so that painting only has to
 * scale and centre it. The inputs share one change signal, which leads to refresh; refresh swaps
 * the stored picture and asks for a repaint.
 */
#include "RacerUI/RaceViews/LookVehicleArtStandIn.h"

#include <QPainter>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RacerRendering/SharedArt/VehicleBasePictures.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

LookVehicleArtStandIn::LookVehicleArtStandIn(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &LookVehicleArtStandIn::inputChanged, this, &LookVehicleArtStandIn::refresh);
    // The defaults set no signal off, so the first picture is made here.
    refresh();
}

void LookVehicleArtStandIn::refresh() {
    using namespace RacerRendering;
    const std::string vehicle = vehicleID_.toStdString();
    const auto kind = thumbnail_ ? VehicleArtKind::thumbnail : VehicleArtKind::showroom;
    const std::string name = std::string(cachePrefix(kind)) + VehicleArtIdentity::artVehicleID(vehicle);
    const auto theme = themeFromText(theme_);
    QImage picture;
    // Any other edition, or a name without a base picture, leaves the picture null, and hasPicture
    // then turns false.
    if (theme == RavuzUzov::RacerTheme::street) {
        if (const auto base = vehicleBasePicture(name)) {
            const RaceVehicleLook look = look_.metaType() == QMetaType::fromType<RaceVehicleLook>()
                                             ? look_.value<RaceVehicleLook>()
                                             : RaceVehicleLook::standard();
            picture = VehicleLookRenderer::image(*base, name, theme, racerVehicleBody(vehicle), kind, look);
        }
    }
    // Must be read before the swap below. The signal then also covers a picture that disappears,
    // and stays quiet only when there was none before and after.
    const bool had = hasPicture();
    picture_ = std::move(picture);
    if (had || hasPicture()) emit pictureChanged();
    update();
}

void LookVehicleArtStandIn::paint(QPainter* painter) {
    if (picture_.isNull() || width() <= 0 || height() <= 0) return;
    // A 400 by 200 picture in a 100 by 100 item becomes 100 by 50, with 25 left free above and
    // below.
    const QSizeF fitted = QSizeF(picture_.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, picture_);
}

}  // namespace RacerUI
