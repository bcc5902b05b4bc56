import QtQuick
import QtQuick.Layouts
import RacerUI

// A rounded card with the course's far view tinted for the race look, and the event's title
// below it. `courseStyle` is "" for no picture; `look` is a race look's raw value.
Item {
    id: banner
    property string theme: "street"
    property string courseStyle: ""
    property string title: ""
    property string subtitle: ""
    property real bannerHeight: 220
    property string look: "day"

    implicitWidth: 320
    implicitHeight: band.height + textBlock.implicitHeight + 40  // the text block is padded 20 all round
    Layout.fillWidth: true

    Rectangle {
        id: clipShape
        anchors.fill: parent
        radius: 24
        color: RacerPalette.card
        clip: true

        Item {
            id: band
            width: parent.width
            height: banner.bannerHeight * 0.55
            clip: true
            Accessible.ignored: true
            RacerCourseBand {
                anchors.fill: parent
                courseStyle: banner.courseStyle
                theme: banner.theme
                look: banner.look
                topCornerRadius: clipShape.radius
            }
            RacerSeasonLookOverlay {
                anchors.fill: parent
                look: banner.look
                theme: banner.theme
                Accessible.ignored: true
            }
        }

        ColumnLayout {
            id: textBlock
            anchors.top: band.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 20
            spacing: 8
            Text {
                textFormat: Text.PlainText
                text: banner.subtitle
                visible: text !== ""
                Layout.fillWidth: true
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.textStyleSize("caption", RacerEnvironment.textScale)
                font.letterSpacing: 1.5
                color: RacerPalette.themeInk(banner.theme)
                wrapMode: Text.WordWrap
            }
            Text {
                textFormat: Text.PlainText
                text: banner.title
                Layout.fillWidth: true
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.fontSize(28, 1.6, RacerEnvironment.textScale, RacerEnvironment.largerText)
                color: RacerPalette.cream
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
