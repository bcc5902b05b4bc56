import QtQuick
import RacerUI

// The whole window while a race plays back: night, the renderer's scene, a night cover that
// fades out once the scene has drawn its first frame, and the chrome on top. On appearing it
// hands the playback the effective reduced motion, then whether the window is active, then
// starts it; on disappearing it tells the playback the window is no longer active.
Item {
    id: screen
    // The items model, for the race items' chips.
    property var itemsModel: null
    property var playback: null
    // The renderer's view; the screen re-parents it into the scene layer.
    property Item sceneItem: null
    property string theme: "street"
    property string courseName: ""
    property string vehicleID: "balanced"
    property bool hasRacer: false
    property bool racerReducedMotion: false
    property bool windowActive: Qt.application.state === Qt.ApplicationActive
    readonly property bool reducedMotion: chrome.reducedMotion
    signal leaveRace()

    Rectangle {
        anchors.fill: parent
        color: RacerPalette.night
    }
    Item {
        id: sceneLayer
        anchors.fill: parent
        Accessible.ignored: true
    }
    Rectangle {
        objectName: "race.cover"
        anchors.fill: parent
        color: RacerPalette.night
        opacity: screen.playback && screen.playback.sceneReady ? 0 : 1
        Accessible.ignored: true
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }
    RacerRaceChrome {
        id: chrome
        anchors.fill: parent
        playback: screen.playback
        itemsModel: screen.itemsModel
        theme: screen.theme
        courseName: screen.courseName
        vehicleID: screen.vehicleID
        hasRacer: screen.hasRacer
        racerReducedMotion: screen.racerReducedMotion
        onLeaveRace: screen.leaveRace()
    }

    function placeScene() {
        if (!sceneItem) return
        sceneItem.parent = sceneLayer
        sceneItem.anchors.fill = sceneLayer
    }
    onSceneItemChanged: placeScene()
    onReducedMotionChanged: if (playback) playback.reducedMotion = reducedMotion
    Component.onCompleted: {
        placeScene()
        if (!playback) return
        playback.reducedMotion = reducedMotion
        playback.setActive(windowActive)
        playback.begin()
    }
    Component.onDestruction: if (playback) playback.setActive(false)
}
