import QtQuick
import RacerUI

// One trophy of a place value, `width` wide: the art in its picture square (with the glow
// behind a 1000× trophy and above, the star on a 100× one) and, from a 10× trophy on, the value
// badge below it. `art` draws the picture: a component whose item takes `size` (and `locked`,
// when it has one). Decorative: no hits, no accessibility element.
Item {
    id: trophy
    property real place: 0
    property real value: 1
    property bool locked: false
    property Component art: null

    readonly property var look: RacerRollupRules.trophy(place, value, width)

    implicitWidth: 32
    implicitHeight: look.height
    Accessible.ignored: true

    Column {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        Item {
            id: picture
            width: trophy.width
            height: trophy.look.pictureHeight

            RacerRollupGlow {
                visible: trophy.look.glow
                anchors.centerIn: parent
                width: trophy.look.glowSide
                height: width
            }
            Loader {
                id: artLoader
                anchors.centerIn: parent
                width: trophy.look.pictureHeight
                height: width
                sourceComponent: trophy.art
                // The picture follows the trophy's size, and its lock when it has one.
                onLoaded: {
                    item.size = Qt.binding(() => trophy.look.pictureHeight)
                    if ("locked" in item)
                        item.locked = Qt.binding(() => trophy.locked)
                }
            }
            RacerRollupStar {
                visible: trophy.look.star
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: trophy.look.starOffset
                anchors.verticalCenterOffset: -trophy.look.starOffset
                width: trophy.look.starSize
                height: width
            }
        }

        Item {
            visible: trophy.look.badge
            width: trophy.width
            height: trophy.look.badgeHeight
            RacerRollupBadge {
                anchors.fill: parent
                level: trophy.look.level
            }
            Text {
                textFormat: Text.PlainText
                anchors.fill: parent
                anchors.leftMargin: parent.height * 0.2
                anchors.rightMargin: parent.height * 0.2
                text: trophy.look.badgeText
                font.family: "Quicksand"
                font.weight: Font.Black
                font.pixelSize: Math.max(1, trophy.look.badgeFontSize)
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.max(1, 0.4 * trophy.look.badgeFontSize)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                maximumLineCount: 1
                color: RacerPalette.racerDeepNavy
            }
        }
    }
}
