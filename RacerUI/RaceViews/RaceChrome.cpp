/*
 * Turns race state into ready-to-draw values: words, symbol names, colours and flags. The
 * functions keep no state between calls, so they can be called in any order and a caller can
 * recompute a look whenever an input changes. The countdown outranks the race itself: it replaces
 * the lead, hides the ground chip and suppresses the banner. Where there may be nothing to show,
 * the answer is an empty optional rather than a blank look.
 */
#include "RacerUI/RaceViews/RaceChrome.h"

#include <cmath>

#include "RacerUI/Kit/QmlNumbers.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

using RacerRendering::ArtColour;
using RacerRendering::RaceLead;
using RavuzUzov::RacerTheme;

namespace {

// Replaces the alpha instead of multiplying it; the colour comes in by value, so the shared
// palette entry stays as it was.
ArtColour withOpacity(ArtColour colour, double opacity) {
    colour.alpha = opacity;
    return colour;
}

constexpr ArtColour white{1, 1, 1};

}  // namespace

// The countdown is tested before the lead, so a lead already reported cannot show early. A level
// race leaves the switch and takes the final return.
RaceChipLook leadChip(bool countingDown, RaceLead lead, RacerTheme theme) {
    const ArtColour dimNight = withOpacity(Palette::night, 0.85);
    if (countingDown) return {QStringLiteral("Get ready!"), "flag.checkered", dimNight, Palette::cream};
    switch (lead) {
    case RaceLead::ahead: return {QStringLiteral("You're ahead!"), "arrow.up.circle.fill", themeInk(theme), Palette::night};
    case RaceLead::behind:
        // Night on violet, as on the accent: cream on violet stays under 4.5:1.
        return {QStringLiteral("Zarov Edur is ahead!"), "0.circle.fill", Palette::violet, Palette::night};
    case RaceLead::level: break;
    }
    return {QStringLiteral("Side by side!"), "equal.circle.fill", dimNight, Palette::cream};
}

// Text and symbol are filled in even at opacity 0, so the hidden chip has the size it will have
// once shown. On rough ground every theme but street reads "Rocks!".
GroundChipLook groundChip(RaceGround ground, RacerTheme theme, bool countingDown) {
    GroundChipLook look;
    look.opacity = countingDown ? 0 : 1;
    switch (ground) {
    case RaceGround::straights:
        look.text = QStringLiteral("Full speed!");
        look.symbol = "wind";
        break;
    case RaceGround::turns:
        look.text = QStringLiteral("Curves!");
        look.symbol = "arrow.turn.up.right";
        break;
    case RaceGround::rough:
        look.text = theme == RacerTheme::street ? QStringLiteral("Bumps!") : QStringLiteral("Rocks!");
        look.symbol = "mountain.2.fill";
        break;
    }
    return look;
}

// The name must match exactly, case included. The looks are built by position (text, icon, fill,
// text colour, border, fast-forward), so reordering the struct's fields would silently swap the
// three colours. Only "zeroFinished" passes fastForwarding on.
std::optional<RaceBannerLook> bannerLook(std::string_view banner, RacerTheme theme, bool countingDown,
                                         bool fastForwarding) {
    if (countingDown) return std::nullopt;
    const ArtColour ink = themeInk(theme);
    using Icon = RaceBannerLook::Icon;
    if (banner == "halfway") {
        return RaceBannerLook{QStringLiteral("Halfway!"), Icon::halfwayMark, withOpacity(Palette::night, 0.9),
                              Palette::cream, ink, false};
    }
    if (banner == "youFinishedFirst") {
        return RaceBannerLook{QStringLiteral("You finished first!"), Icon::flag, ink, Palette::night,
                              withOpacity(white, 0.4), false};
    }
    if (banner == "zeroFinished") {
        return RaceBannerLook{QStringLiteral("Zarov Edur finished!"), Icon::zeroMarker, Palette::violet, Palette::night,
                              withOpacity(white, 0.4), fastForwarding};
    }
    if (banner == "photoFinish") {
        return RaceBannerLook{QStringLiteral("Photo finish!"), Icon::flag, withOpacity(Palette::night, 0.9),
                              Palette::cream, withOpacity(Palette::cream, 0.6), false};
    }
    return std::nullopt;
}

// For example 0.125 becomes 12.5 and rounds to 13.
long long progressPercent(double share) { return int64FromQmlNumber(std::round(share * 100)); }

// Each share is rounded on its own: 0.125 and 0.5 read "You 13 percent, Zarov Edur 50 percent".
QString progressValueText(double progress, double rivalProgress) {
    return QStringLiteral("You %1 percent, Zarov Edur %2 percent")
        .arg(progressPercent(progress))
        .arg(progressPercent(rivalProgress));
}

// A number wins over "GO!" when both are given. Any number present is shown, even 0, so the caller
// must pass an empty optional for none.
std::optional<CountdownLook> countdownLook(std::optional<int> countdown, bool showsGo) {
    if (countdown) {
        const QString number = QString::number(*countdown);
        return CountdownLook{number, QStringLiteral("Starting in ") + number};
    }
    if (showsGo) return CountdownLook{QStringLiteral("GO!"), QStringLiteral("Go!")};
    return std::nullopt;
}

// A finished race falls through to "Pause" with the control disabled.
PauseControlLook pauseControl(PlaybackState state) {
    const bool enabled = state != PlaybackState::finished;
    if (state == PlaybackState::paused) return {QStringLiteral("Resume"), "play.fill", enabled};
    return {QStringLiteral("Pause"), "pause.fill", enabled};
}

bool showsCloseBehind(bool zeroRightBehind, PlaybackState state) {
    return zeroRightBehind && state != PlaybackState::paused;
}

// The racer's setting can only add to the system's: a racer's false does not undo a system true.
bool effectiveReducedMotion(bool systemReducedMotion, std::optional<bool> racerReducedMotion) {
    return systemReducedMotion || racerReducedMotion.value_or(false);
}

// Each condition defaults to false, so one that a caller forgets to fill in keeps the race screen
// away.
bool showsRaceScreen(const RaceScreenConditions& c) {
    return c.loadReady && c.introCompleted && c.hasProfile && c.onRaceRoute && !c.saveChoicePending &&
           c.presentsPlayback && c.playbackIsTheRacers;
}

RaceWaitingLook waitingLook(bool hasCapturedRace) {
    if (hasCapturedRace) {
        return {QStringLiteral("Your race is saved"), "flag.checkered", QStringLiteral("Finish your race!"), "play.fill",
                QStringLiteral("race.open")};
    }
    return {QStringLiteral("Get ready at the showdown"), "flag.checkered", QStringLiteral("See the next showdown"),
            "flag.checkered", QStringLiteral("race.preview")};
}

}  // namespace RacerUI
