import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// A tile of the racer editor: the avatar's glyph (a picture without recolouring, or a symbol)
// and, for pictures, its name; gold with deep-navy ink when selected, slate with cream ink
// otherwise.
T.AbstractButton {
    id: tile
    property string avatarID: ""
    property string label: ""
    property bool selected: false
    property string theme: "street"

    implicitWidth: 56
    implicitHeight: 62
    Accessible.role: Accessible.Button
    Accessible.selectable: true
    Accessible.selected: selected
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 14
        color: tile.selected ? RacerPalette.gold : RacerPalette.card
    }
    contentItem: ColumnLayout {
        spacing: 2
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 38
            Layout.preferredHeight: 38
            RacerAvatarGlyph {
                anchors.centerIn: parent
                avatarID: tile.avatarID
                size: 36
                theme: tile.theme
                symbolColor: tile.selected ? RacerPalette.night : RacerPalette.cream
            }
        }
        Text {
            visible: tile.label !== ""
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: tile.width - 4
            text: tile.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            // A long name shrinks to seven tenths of its size before it is cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(font.pixelSize * 0.7)
            elide: Text.ElideRight
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: RacerKit.textStyleSize("caption2", RacerEnvironment.textScale)
            color: tile.selected ? RacerPalette.night : RacerPalette.cream
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
    }
    RacerFocusRing { target: tile; cornerRadius: 14 }
}
