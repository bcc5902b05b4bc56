#pragma once
// A postcard's race made ready to play again: the racer and the postcard it belongs to, the
// timeline of the race simulated afresh from the postcard, the scene it plays in (in the look
// of the season the postcard was taken in, with the player's vehicle in its look of that day)
// and the player's body. The shell turns it into a playback on the race screen.

#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct PostcardReplay {
    RavuzUzov::Uuid profileID;
    RavuzUzov::Uuid postcardID;
    RacerRendering::RacePresentationTimeline timeline;
    RacerRendering::RaceSceneSetup setup;
    RacerRendering::RacerVehicleBody playerBody;
};

}  // namespace RacerUI
