/*
 * Ties each cue to its raw name through one table, from which the list of cues is also built and
 * which rawValues hands to the Json helpers for conversion both ways. Two small rules, the repeat
 * interval and the cue for a race result, follow.
 */
#include "RacerRendering/RacerAudio/RacerCue.h"

namespace RacerRendering {

namespace {

using Entry = RavuzUzov::Json::EnumEntry<RacerCue>;

// The size is written out here, in kAllCues and in the header's accessor. An extra entry without a
// new count does not compile, while too large a count would leave blank entries at the end.
constexpr std::array<Entry, 23> kCueNames{{
    {RacerCue::keyTap, "keyTap"},
    {RacerCue::submit, "submit"},
    {RacerCue::correct, "correct"},
    {RacerCue::wrong, "wrong"},
    {RacerCue::correctionDone, "correctionDone"},
    {RacerCue::coin, "coin"},
    {RacerCue::meterFull, "meterFull"},
    {RacerCue::purchase, "purchase"},
    {RacerCue::upgrade, "upgrade"},
    {RacerCue::countdownTick, "countdownTick"},
    {RacerCue::countdownGo, "countdownGo"},
    {RacerCue::finish, "finish"},
    {RacerCue::trophySparkle, "trophySparkle"},
    {RacerCue::select, "select"},
    {RacerCue::back, "back"},
    {RacerCue::pause, "pause"},
    {RacerCue::resume, "resume"},
    {RacerCue::win, "win"},
    {RacerCue::loss, "loss"},
    {RacerCue::tie, "tie"},
    {RacerCue::zeroChallenge, "zeroChallenge"},
    {RacerCue::zeroDefeated, "zeroDefeated"},
    {RacerCue::zeroGloat, "zeroGloat"},
}};

// Built at compile time from the table, so the order matches and a cue is added in one place.
constexpr std::array<RacerCue, 23> kAllCues = [] {
    std::array<RacerCue, 23> cues{};
    for (std::size_t i = 0; i < kCueNames.size(); ++i) cues[i] = kCueNames[i].value;
    return cues;
}();

}  // namespace

// The parameter's value is unused; its type selects this overload.
std::span<const Entry> rawValues(RacerCue) { return kCueNames; }

const std::array<RacerCue, 23>& allRacerCues() { return kAllCues; }

std::optional<RacerCue> racerCueFromRaw(std::string_view raw) { return RavuzUzov::Json::enumFromRaw<RacerCue>(raw); }

std::string_view racerCueRaw(RacerCue cue) { return RavuzUzov::Json::rawValue(cue); }

// Of the cues, keyTap alone has a gap to keep; 0 means no limit.
double minimumInterval(RacerCue cue) { return cue == RacerCue::keyTap ? 0.04 : 0.0; }

RacerCue resultCue(RavuzUzov::RaceOutcome outcome) {
    switch (outcome) {
        case RavuzUzov::RaceOutcome::playerWin: return RacerCue::win;
        case RavuzUzov::RaceOutcome::rivalWin: return RacerCue::loss;
        case RavuzUzov::RaceOutcome::tie: return RacerCue::tie;
    }
    // Reached just for a value outside the three enumerators, which then counts as a tie.
    return RacerCue::tie;
}

}  // namespace RacerRendering
