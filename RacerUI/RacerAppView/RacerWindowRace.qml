import QtQuick
import RacerUI

// The full-window race: the race screen over the current racer's playback.
RacerRaceScreen {
    playback: RacerRoot.racePlayback
    theme: RacerRoot.theme
    hasRacer: true
}
