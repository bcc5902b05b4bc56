import QtQuick

// A playback with fixed sample values and the operations the race screen calls, for the
// gallery only.
QtObject {
    property string state: "racing"
    property bool isCountingDown: false
    property int countdown: 0
    property bool showsGo: false
    property string lead: "ahead"
    property string ground: "straights"
    property var moments: ({ banner: "", taunt: "", zeroRightBehind: false, fastForwarding: false })
    property real progress: 0.43
    property real rivalProgress: 0.37
    property bool sceneReady: true
    property bool reducedMotion: false
    property bool hasAnnouncement: false
    property var announcement: ({ text: "" })
    property bool active: true
    property int begun: 0
    function begin() { begun += 1 }
    function setActive(value) { active = value }
    function pause() { state = "paused" }
    function resume() { state = "racing" }
    function skip() { state = "finished" }
}
