import QtQuick
import RacerUI

// The full-window race: the race screen over the current racer's playback, with the
// renderer's scene re-parented into it. Leaving (after a postcard, or the close button) goes
// through the model.
RacerRaceScreen {
    objectName: "race.screen"
    playback: RacerRoot.racePlayback
    itemsModel: RacerRoot.model.items
    sceneItem: RacerRoot.model.raceSceneItem
    theme: RacerRoot.theme
    courseName: RacerRoot.raceCourseName
    vehicleID: RacerRoot.raceVehicleID || "balanced"
    hasRacer: true
    racerReducedMotion: RacerRoot.racerReducedMotion
    onLeaveRace: RacerRoot.model.leaveRaceScreens()
}
