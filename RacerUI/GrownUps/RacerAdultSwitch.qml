import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// A switch of the grown-up pages: its label on the left, a gold track when on and a panel-blue
// one when off. Space and Enter toggle it from the keyboard; the focus ring shows where it is.
T.Switch {
    id: control
    Layout.fillWidth: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight, track.implicitHeight) + topPadding + bottomPadding
    padding: 4
    leftPadding: 0
    spacing: 12
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    // Enter switches the switch the keyboard moved to, as Space does.
    Keys.onReturnPressed: event => control.pressByKey(event)
    Keys.onEnterPressed: event => control.pressByKey(event)
    function pressByKey(event) {
        if (!control.visualFocus) {
            event.accepted = false
            return
        }
        control.toggle()
        control.toggled()
    }

    indicator: Rectangle {
        id: track
        x: control.width - width - control.rightPadding
        y: (control.height - height) / 2
        implicitWidth: 52
        implicitHeight: 30
        radius: height / 2
        color: control.checked ? RacerPalette.gold : RacerPalette.raised
        border.color: RacerPalette.edge
        border.width: control.checked ? 0 : 1
        Rectangle {
            x: control.checked ? parent.width - width - 3 : 3
            y: 3
            width: parent.height - 6
            height: width
            radius: width / 2
            color: control.checked ? RacerPalette.night : RacerPalette.cream
        }
    }
    contentItem: Text {
        rightPadding: track.implicitWidth + control.spacing
        text: control.text
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
        color: RacerPalette.cream
        Accessible.ignored: true
    }
    RacerFocusRing { target: control; cornerRadius: 10 }
}
