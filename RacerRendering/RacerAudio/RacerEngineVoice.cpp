/*
 * Builds the list of engine voices once, on the first call, and hands every caller a reference to
 * that same array, which nobody can change.
 */
#include "RacerRendering/RacerAudio/RacerEngineVoice.h"

namespace RacerRendering {

const std::array<RacerEngineVoice, 5>& allRacerEngineVoices() {
    static const std::array<RacerEngineVoice, 5> voices{
        RacerEngineVoice::player(RacerVehicleBody::balanced), RacerEngineVoice::player(RacerVehicleBody::speed),
        RacerEngineVoice::player(RacerVehicleBody::handling), RacerEngineVoice::player(RacerVehicleBody::rugged),
        RacerEngineVoice::rival()};
    return voices;
}

}  // namespace RacerRendering
