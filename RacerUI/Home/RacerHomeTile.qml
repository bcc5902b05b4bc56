import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// One of the launch pad's tiles: a symbol, a title and a subtitle on a rounded card, read as
// one element.
T.AbstractButton {
    id: button
    property var tile: ({})
    property var sizes: ({})
    property color ink: RacerPalette.cream

    objectName: button.tile.identifier ?? ""
    implicitWidth: Math.max(120, column.implicitWidth + 24)
    implicitHeight: Math.max(sizes.tileMinimumHeight ?? 120, column.implicitHeight + 24)
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: button.tile.accessibilityLabel ?? ""

    background: Rectangle {
        radius: 20
        color: RacerPalette.card
        border.width: 1
        border.color: RacerPalette.edge
    }
    contentItem: Item {
        ColumnLayout {
            id: column
            anchors.centerIn: parent
            width: Math.min(implicitWidth, button.width - 16)
            spacing: 6
            RacerSymbol {
                Layout.alignment: Qt.AlignHCenter
                name: button.tile.symbol ?? ""
                pointSize: button.sizes.tileSymbolSize ?? 30
                color: button.ink
            }
            RacerText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: button.tile.title ?? ""
                base: button.sizes.tileTitleBase ?? 20
                font.weight: Font.ExtraBold
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
            RacerText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: button.tile.subtitle ?? ""
                base: 14
                font.weight: Font.DemiBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
    }
    RacerFocusRing { target: button; cornerRadius: 20 }
}
