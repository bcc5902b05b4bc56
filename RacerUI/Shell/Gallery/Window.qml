import QtQuick
import QtQuick.Window
import RacerUI

// The shell's frame over a shell model in a sample state.
Window {
    id: window
    required property RacerShellScreens screens
    visible: true
    color: RacerPalette.night
    title: "Shell screens"

    RacerShellFrame {
        anchors.fill: parent
        screens: window.screens
    }
}
