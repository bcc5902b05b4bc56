import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// A choice of one of a few labelled options, as a pop-up button: Up and Down (or a press and the
// list) choose; Return and Enter open the list as Space does, and choose in it as always; the
// focus ring shows where the keyboard is.
ComboBox {
    id: picker
    property string label: ""
    // The list opens as the key comes up: the combo box closes an open list on that release.
    property bool opensOnRelease: false
    Keys.onReturnPressed: event => { picker.opensOnRelease = !popup.visible; event.accepted = picker.opensOnRelease }
    Keys.onEnterPressed: event => { picker.opensOnRelease = !popup.visible; event.accepted = picker.opensOnRelease }
    Keys.onReleased: event => {
        if ((event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) || !picker.opensOnRelease) return
        picker.opensOnRelease = false
        popup.open()
        event.accepted = true
    }
    Layout.fillWidth: true
    implicitHeight: 48
    font.family: "Quicksand"
    font.weight: Font.DemiBold
    font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
    Accessible.name: label
    Accessible.description: displayText

    contentItem: Text {
        leftPadding: 14
        rightPadding: picker.indicator.width + 8
        text: picker.label === "" ? picker.displayText : picker.label + ": " + picker.displayText
        font: picker.font
        color: RacerPalette.cream
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    indicator: RacerSymbol {
        x: picker.width - width - 14
        y: (picker.height - height) / 2
        name: "chevron.up.chevron.down"
        pointSize: 14
        color: RacerPalette.mist
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: 14
        color: RacerPalette.raised
        border.color: RacerPalette.edge
    }
    delegate: ItemDelegate {
        required property int index
        required property string modelData
        width: picker.width
        highlighted: picker.highlightedIndex === index
        contentItem: Text {
            text: modelData
            font: picker.font
            color: RacerPalette.cream
        }
        background: Rectangle { color: highlighted ? RacerPalette.edge : RacerPalette.raised }
    }
    popup.background: Rectangle { radius: 10; color: RacerPalette.raised; border.color: RacerPalette.edge }
    RacerFocusRing { target: picker; cornerRadius: 14 }
}
