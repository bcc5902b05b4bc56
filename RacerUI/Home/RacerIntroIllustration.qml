import QtQuick
import RacerUI

// The square picture of one intro step on a glowing disc in the edition's colour: the "3 + 4"
// bubble over three coins (answer), the vehicle (build), or Zarov Edur with a trophy (race).
// Decoration only: hidden from accessibility. The frame does not clip its layers.
Item {
    id: picture
    property string step: "answer"
    property string theme: "street"
    property real size: 84

    readonly property var l: RacerTitleArt.introLayout(step, size, RacerEnvironment.textScale, RacerEnvironment.largerText)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    RacerIntroDisc {
        anchors.fill: parent
        theme: picture.theme
    }
    Column {
        visible: picture.l.motif === "answer"
        anchors.centerIn: parent
        spacing: picture.l.motifSpacing
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: bubbleText.implicitWidth + 2 * picture.l.bubblePaddingX
            height: bubbleText.implicitHeight + 2 * picture.l.bubblePaddingY
            radius: picture.l.bubbleRadius
            color: RacerPalette.card
            Text {
                id: bubbleText
                anchors.centerIn: parent
                text: picture.l.bubbleText
                textFormat: Text.PlainText
                font.family: "Quicksand"
                font.weight: Font.Black
                font.pixelSize: picture.l.bubbleFontSize
                color: RacerPalette.cream
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: picture.l.coinSpacing
            Repeater {
                model: 3
                RacerCoin { size: picture.l.coinSize }
            }
        }
    }
    RacerVehicleArt {
        visible: picture.l.motif === "build"
        anchors.centerIn: parent
        width: picture.size
        height: picture.l.vehicleHeight
        theme: picture.theme
        vehicleID: "balanced"
        artHeight: picture.l.vehicleHeight
        thumbnail: true
    }
    Item {
        visible: picture.l.motif === "race"
        anchors.fill: parent
        AgentZeroPortrait {
            anchors.centerIn: parent
            exposed: false
            mood: "taunt"
            theme: picture.theme
            size: picture.l.portraitSide
            transform: Translate { x: picture.l.portraitX; y: picture.l.portraitY }
        }
        Item {
            anchors.centerIn: parent
            width: picture.l.trophySide
            height: picture.l.trophySide
            transform: Translate { x: picture.l.trophyX; y: picture.l.trophyY }
            Image {
                visible: picture.l.trophySource !== ""
                source: picture.l.trophySource
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            RacerSymbol {
                visible: picture.l.trophySource === ""
                anchors.fill: parent
                name: "trophy.fill"
                pointSize: picture.l.trophySide
                color: RacerPalette.gold
            }
        }
    }
}
