/*
 * Turns the edition text and the progress map from QML into typed values and works out the whole
 * card again on every write. Both setters store their input and end in recompute, which replaces
 * the cached values and sends the one signal all the properties share.
 */
#include "RacerUI/Collections/RacerClassProgressCardPresenter.h"

#include <QVariantMap>

#include "RavuzUzov/Base/JsonRawValues.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

// Fills the card from the default edition and progress, so bindings read computed values before
// QML sets either.
RacerClassProgressCardPresenter::RacerClassProgressCardPresenter(QObject* parent) : QObject(parent) { recompute(); }

QString RacerClassProgressCardPresenter::theme() const { return rawText(theme_); }

void RacerClassProgressCardPresenter::setTheme(const QString& value) {
    theme_ = themeFromText(value);
    recompute();
}

void RacerClassProgressCardPresenter::setProgress(const QVariant& value) {
    // Kept as it came, so the property reads back exactly what was written, even entries the card
    // ignores.
    progressValue_ = value;
    const QVariantMap map = value.toMap();
    progress_.owned = map.value("owned").toLongLong();
    progress_.total = map.value("total").toLongLong();
    progress_.vehicleClass =
        RavuzUzov::Json::enumFromRaw<RavuzUzov::VehicleClass>(map.value("vehicleClass").toString().toStdString())
            .value_or(RavuzUzov::VehicleClass::standard);
    recompute();
}

void RacerClassProgressCardPresenter::recompute() {
    // The values are replaced before the signal, because bindings read them again as soon as it is
    // sent.
    values_ = classProgressCard(progress_, theme_);
    emit changed();
}

QString RacerClassProgressCardPresenter::title() const { return qtText(values_.title); }
QString RacerClassProgressCardPresenter::status() const { return qtText(values_.status); }
QString RacerClassProgressCardPresenter::symbol() const { return qtText(values_.symbol); }
QString RacerClassProgressCardPresenter::caption() const { return qtText(values_.caption); }
QString RacerClassProgressCardPresenter::levelsText() const { return qtText(values_.levelsText); }
QString RacerClassProgressCardPresenter::accessibilityLabel() const { return qtText(values_.accessibilityLabel); }
QString RacerClassProgressCardPresenter::customizeTitle() const { return qtText(values_.customizeTitle); }

}  // namespace RacerUI
