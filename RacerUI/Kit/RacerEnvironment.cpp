/*
 * Holds the window-wide display settings and passes some of them on to the shared screens' own
 * environment. The single instance is made on first use and linked to that environment straight
 * away, so later changes to the text scale or reduced motion reach both. The setters drop
 * unchanged values, which spares the listeners needless work.
 */
#include "RacerUI/Kit/RacerEnvironment.h"

#include <cmath>

#include <QJSEngine>

#include "OrreryUI/Kit/OrreryUIEnvironment.h"
#include "RacerUI/Kit/RacerScaledFont.h"

namespace RacerUI {

namespace {

// The maker's shared screens the game shows (the Our Apps page) read their own environment:
// the game's text scale, the desktop's reduced motion, and the game's dark look.
void leadSharedScreens(const RacerEnvironment& game) {
    auto& shared = OrreryUI::OrreryUIEnvironment::shared();
    const auto follow = [&game, &shared] {
        shared.setTextScale(game.textScale());
        shared.setAccessibilityTextSize(game.accessibilityTextSize());
        shared.setReducedMotion(game.systemReducedMotion());
    };
    // The signals report later changes only, so the present values are copied once here.
    follow();
    shared.setDarkScheme(true);
    // The accessibility flag is derived from the text scale and shares its signal, so this
    // connection covers both.
    QObject::connect(&game, &RacerEnvironment::textScaleChanged, &shared, follow);
    QObject::connect(&game, &RacerEnvironment::systemReducedMotionChanged, &shared, follow);
}

}  // namespace

// The link is made while the static is still being initialised. leadSharedScreens must therefore
// use the object it is given: calling shared() from there would re-enter the initialisation.
RacerEnvironment& RacerEnvironment::shared() {
    static RacerEnvironment* instance = [] {
        auto* made = new RacerEnvironment();  // lives as long as the process
        leadSharedScreens(*made);
        return made;
    }();
    return *instance;
}

RacerEnvironment* RacerEnvironment::create(QQmlEngine*, QJSEngine*) {
    RacerEnvironment* instance = &shared();
    // The engine would otherwise treat the object returned by a singleton factory as its own and
    // delete it on shutdown, while C++ code still refers to it.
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
    // Cleaned before the comparison because NaN equals nothing, itself included, and would notify
    // on each call. Setting NaN while the scale is 1.0 emits nothing.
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

// QML does not see the members read in here. A binding that calls this must also read textScale
// and largerText itself if it is to be evaluated again when they change.
double RacerEnvironment::fontSize(double base, double maxScale) const {
    return racerFontSizeForTextScale(base, textScale_, largerText_, maxScale);
}

}  // namespace RacerUI
