import QtQuick
import OrreryUI

// The card's icon tile, 60 points square with rounded corners: the icon when the card has it
// (fading in when it arrives after the card appeared), else a grey square with the name's
// first letter (none while redacted). A faint inner border and a soft shadow frame it. Hidden
// from assistive tools: the title names the app.
Item {
    id: tile

    required property OurAppCardPresenter presenter
    property color primaryText: OrreryUIEnvironment.darkScheme ? "#ffffff" : "#000000"

    implicitWidth: 60
    implicitHeight: 60
    Accessible.ignored: true

    OurAppsSoftShadow {
        anchors.fill: parent
        radius: 13.422
        spread: 4.285714285714286
        yOffset: 1.875
        strength: 0.14
    }
    Rectangle {
        anchors.fill: parent
        radius: 13.422
        color: Qt.rgba(tile.primaryText.r, tile.primaryText.g, tile.primaryText.b, OrreryUIEnvironment.darkScheme ? 0.16 : 0.1)
        visible: !picture.visible || picture.opacity < 1
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: tile.presenter.initial
            font.family: "Quicksand"
            font.pixelSize: 25  // 25.2 points, to the whole pixel
            font.weight: Font.DemiBold
            color: Qt.rgba(tile.primaryText.r, tile.primaryText.g, tile.primaryText.b, 0.3)
        }
    }
    OurAppPicture {
        id: picture
        objectName: "ourApps.icon"
        anchors.fill: parent
        visible: tile.presenter.hasIcon
        iconURL: tile.presenter.iconURL
        picture: "icon"
        cornerRadius: 13.422
        revision: tile.presenter.hasIcon ? 1 : 0
        opacity: visible ? 1 : 0
        Behavior on opacity {
            enabled: tile.presenter.iconArrived
            NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 13.422
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(tile.primaryText.r, tile.primaryText.g, tile.primaryText.b, 0.1)
    }
}
