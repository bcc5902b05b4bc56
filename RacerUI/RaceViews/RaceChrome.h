#pragma once
// What the race screen lays over the running scene, decided from the playback's published
// values: the lead chip, the course and ground chips, the banner, the countdown, the
// progress read to a screen reader, the pause control and the paused panel, the effective
// reduced motion, and whether the race screen or the waiting screen is shown at all.

#include <optional>
#include <string_view>

#include <QString>

#include "RacerRendering/RacePresentation/RaceLead.h"
#include "RacerRendering/RacePresentation/RacePlaybackClock.h"
#include "RacerRendering/SharedArt/FixedColours.h"
#include "RacerUI/Kit/RaceGround.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

using PlaybackState = RacerRendering::RacePlaybackClock::State;

struct RaceChipLook {
    QString text;
    std::string_view symbol;
    RacerRendering::ArtColour background;  // opacity in its alpha
    RacerRendering::ArtColour textColour;

    friend bool operator==(const RaceChipLook&, const RaceChipLook&) = default;
};

// "Get ready!" while counting down, else the lead: ahead in the accent, behind in violet,
// level on night.
RaceChipLook leadChip(bool countingDown, RacerRendering::RaceLead lead, RavuzUzov::RacerTheme theme);

struct GroundChipLook {
    QString text;
    std::string_view symbol;
    double opacity = 1;  // 0 while counting down: the chip keeps its place, unseen

    friend bool operator==(const GroundChipLook&, const GroundChipLook&) = default;
};

// Straights "Full speed!", turns "Curves!", rough "Bumps!" (street) or "Rocks!" (space).
GroundChipLook groundChip(RaceGround ground, RavuzUzov::RacerTheme theme, bool countingDown);

// The banner by the playback's raw banner value ("halfway", "youFinishedFirst",
// "zeroFinished", "photoFinish"); none for any other value, and none while counting down.
struct RaceBannerLook {
    QString text;
    enum class Icon { halfwayMark, flag, zeroMarker } icon = Icon::flag;
    RacerRendering::ArtColour fill;
    RacerRendering::ArtColour textColour;
    RacerRendering::ArtColour border;
    bool showsFastForward = false;  // "forward.fill" after the text

    friend bool operator==(const RaceBannerLook&, const RaceBannerLook&) = default;
};
std::optional<RaceBannerLook> bannerLook(std::string_view banner, RavuzUzov::RacerTheme theme, bool countingDown,
                                         bool fastForwarding);

// A share of the course as whole percent, halves away from zero; not a number reads 0.
long long progressPercent(double share);
// "You 43 percent, Zarov Edur 37 percent".
QString progressValueText(double progress, double rivalProgress);

struct CountdownLook {
    QString text;   // "3", "2", "1" or "GO!"
    QString label;  // "Starting in 3" … or "Go!"

    friend bool operator==(const CountdownLook&, const CountdownLook&) = default;
};
// The number while one shows, else "GO!" while shown, else nothing.
std::optional<CountdownLook> countdownLook(std::optional<int> countdown, bool showsGo);

struct PauseControlLook {
    QString text;
    std::string_view symbol;
    bool enabled = true;  // both controls rest once the race is finished

    friend bool operator==(const PauseControlLook&, const PauseControlLook&) = default;
};
PauseControlLook pauseControl(PlaybackState state);

// The close-behind chip shows while the rival is right behind and the race is not paused.
bool showsCloseBehind(bool zeroRightBehind, PlaybackState state);

// The system setting, or the racer's own; the system setting alone without a racer.
bool effectiveReducedMotion(bool systemReducedMotion, std::optional<bool> racerReducedMotion);

// Everything the application view weighs before it gives the whole window to the race.
struct RaceScreenConditions {
    bool loadReady = false;
    bool introCompleted = false;
    bool hasProfile = false;
    bool onRaceRoute = false;
    bool saveChoicePending = false;   // the racer's sync status asks a grown-up to choose
    bool presentsPlayback = false;    // the presentation is racing or postcard
    bool playbackIsTheRacers = false; // and its playback belongs to the current racer
};
// The race screen, only when every condition holds; otherwise the race route shows the
// waiting screen.
bool showsRaceScreen(const RaceScreenConditions& conditions);

struct RaceWaitingLook {
    QString title;
    std::string_view titleSymbol;
    QString button;
    std::string_view buttonSymbol;
    QString buttonID;  // "race.open" finishes the captured race, "race.preview" goes to the preview

    friend bool operator==(const RaceWaitingLook&, const RaceWaitingLook&) = default;
};
RaceWaitingLook waitingLook(bool hasCapturedRace);

}  // namespace RacerUI
