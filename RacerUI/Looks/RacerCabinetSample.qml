import QtQuick
import QtQuick.Layouts
import RacerUI

// A small ready-made trophy cabinet for previews: the title, two rows of the four course
// trophies on shelves (the second row's last trophy locked), and the cabinet look's wall
// behind them (deep navy without a look), clipped to a rounded card. Only the title is read.
Item {
    id: sample
    property var item: undefined
    property string theme: "street"
    readonly property bool hasItem: item !== undefined && item !== null

    implicitWidth: stack.implicitWidth + 28
    implicitHeight: stack.implicitHeight + 28

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 16
        color: RacerPalette.racerDeepNavy
        clip: true
        layer.enabled: true

        RacerCabinetWall {
            anchors.fill: parent
            visible: sample.hasItem
            item: sample.item
        }

        ColumnLayout {
            id: stack
            x: 14
            y: 14
            width: sample.width - 28
            spacing: 8

            RacerText {
                objectName: "cabinet.title"
                text: qsTr("Trophy cabinet")
                base: 18
                font.weight: Font.Black
                color: RacerPalette.racerCream
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Repeater {
                model: 2
                delegate: ColumnLayout {
                    id: shelfRow
                    required property int index
                    Layout.fillWidth: true
                    spacing: 8
                    Row {
                        spacing: 10
                        Repeater {
                            model: ["clear", "turns", "rough", "mixed"]
                            delegate: RacerTrophyArt {
                                required property string modelData
                                style: modelData
                                size: 40
                                locked: shelfRow.index === 1 && modelData === "mixed"
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                    RacerCabinetShelf {
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        item: sample.item
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
