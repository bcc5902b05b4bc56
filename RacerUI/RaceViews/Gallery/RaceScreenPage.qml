import QtQuick
import RacerUI

// The race screen over a plain backdrop standing for the scene, with a sample playback in a
// chosen moment (page race: --set moment=countdown|go|midrace|finish|paused), or the
// waiting screen (page waiting).
Rectangle {
    id: root
    property string page: "race"
    property string theme: "street"
    property string moment: "midrace"
    property string captured: "true"
    color: RacerPalette.night

    SamplePlayback {
        id: sample
        state: root.moment === "countdown" || root.moment === "go" ? "countdown"
             : root.moment === "paused" ? "paused" : root.moment === "finish" ? "finished" : "racing"
        isCountingDown: root.moment === "countdown"
        countdown: root.moment === "countdown" ? 3 : 0
        showsGo: root.moment === "go"
        lead: root.moment === "midrace" ? "behind" : "ahead"
        ground: root.moment === "midrace" ? "rough" : "turns"
        progress: root.moment === "countdown" ? 0 : root.moment === "finish" ? 1 : 0.426
        rivalProgress: root.moment === "countdown" ? 0 : root.moment === "finish" ? 0.93 : 0.474
        moments: root.moment === "midrace"
                 ? { banner: "halfway", taunt: "Rocks slow you down? Not me!", zeroRightBehind: false, fastForwarding: false }
                 : root.moment === "finish"
                   ? { banner: "youFinishedFirst", taunt: "", zeroRightBehind: false, fastForwarding: false }
                   : root.moment === "paused"
                     ? { banner: "", taunt: "", zeroRightBehind: true, fastForwarding: false }
                     : { banner: "", taunt: "", zeroRightBehind: false, fastForwarding: false }
    }

    // A stand-in for the renderer's scene in the gallery: sky and road bands.
    Component {
        id: backdrop
        Item {
            Rectangle { width: parent.width; height: parent.height * 0.45; color: "#3a6fb0" }
            Rectangle { y: parent.height * 0.45; width: parent.width; height: parent.height * 0.55; color: "#5b4a3a" }
            Rectangle { y: parent.height * 0.6; x: parent.width * 0.3; width: parent.width * 0.4; height: parent.height * 0.4; color: "#444" }
        }
    }

    Loader {
        anchors.fill: parent
        active: root.page === "race"
        sourceComponent: RacerRaceScreen {
            playback: sample
            sceneItem: backdrop.createObject(null)
            theme: root.theme
            courseName: "Rocky Ridge Run"
            vehicleID: "speed"
            hasRacer: true
        }
    }
    Loader {
        anchors.fill: parent
        anchors.margins: 40
        active: root.page === "waiting"
        sourceComponent: RacerRaceWaiting { hasCapturedRace: root.captured === "true" }
    }
}
