#include "RacerUI/Kit/RacerEnvironment.h"

#include <cmath>

#include <QJSEngine>

#include "RacerUI/Kit/RacerScaledFont.h"

namespace RacerUI {

RacerEnvironment& RacerEnvironment::shared() {
    static RacerEnvironment* instance = new RacerEnvironment();  // lives as long as the process
    return *instance;
}

RacerEnvironment* RacerEnvironment::create(QQmlEngine*, QJSEngine*) {
    RacerEnvironment* instance = &shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void RacerEnvironment::setCompact(bool value) {
    if (compact_ == value) return;
    compact_ = value;
    emit compactChanged();
}

void RacerEnvironment::setLargerText(bool value) {
    if (largerText_ == value) return;
    largerText_ = value;
    emit largerTextChanged();
}

void RacerEnvironment::setTextScale(double value) {
    const double scale = std::isfinite(value) && value > 0 ? value : 1.0;
    if (textScale_ == scale) return;
    textScale_ = scale;
    emit textScaleChanged();
}

void RacerEnvironment::setSystemReducedMotion(bool value) {
    if (systemReducedMotion_ == value) return;
    systemReducedMotion_ = value;
    emit systemReducedMotionChanged();
}

double RacerEnvironment::fontSize(double base, double maxScale) const {
    return racerFontSizeForTextScale(base, textScale_, largerText_, maxScale);
}

}  // namespace RacerUI
