import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// A choice of one of a few labelled options, as a pop-up button: Up and Down (or a press and the
// list, which Space, Return and Enter open) choose; the focus ring shows where the keyboard is.
KeyComboBox {
    id: picker
    property string label: ""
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
