import QtQuick
import RacerUI

// The vehicles hero: one button with the next sensible step for the vehicle in focus (buy,
// save for, earn coins, select, race), and, right after a purchase of that vehicle, a banner
// 58 points above the button that takes no clicks. The banner springs in (fades with reduced
// motion) and fades out after 3 s; its presenter decides when.
Item {
    id: vehiclesHero
    required property RacerGarageHeroPresenter presenter
    signal openOffer()

    readonly property color ink: RacerPalette.themeInk(presenter.theme)
    readonly property var springing: RacerKit.spring(0.45, 0.6)

    implicitHeight: action.visible ? action.implicitHeight : 0

    RacerHeroButton {
        id: action
        objectName: "garage.hero"
        width: parent.width
        visible: vehiclesHero.presenter.hasAction
        enabled: vehiclesHero.presenter.actionEnabled
        text: vehiclesHero.presenter.actionLabel
        symbol: vehiclesHero.presenter.actionSymbol
        Accessible.description: vehiclesHero.presenter.actionHint
        onClicked: if (vehiclesHero.presenter.activate()) vehiclesHero.openOffer()
    }

    Rectangle {
        id: banner
        objectName: "garage.celebration"
        readonly property bool shown: vehiclesHero.presenter.bannerVisible
        anchors.horizontalCenter: parent.horizontalCenter
        y: -58
        width: Math.min(bannerRow.implicitWidth + 40, vehiclesHero.width)
        height: bannerRow.implicitHeight + 20
        radius: height / 2
        color: vehiclesHero.ink
        visible: opacity > 0
        opacity: shown ? 1 : 0
        scale: shown || vehiclesHero.presenter.reducedMotion ? 1 : 0.8
        enabled: false  // clicks pass to the button below
        Accessible.role: Accessible.StaticText
        Accessible.name: vehiclesHero.presenter.bannerTitle + ", " + vehiclesHero.presenter.bannerAmount
        property string text: vehiclesHero.presenter.bannerTitle

        Behavior on opacity {
            NumberAnimation {
                duration: banner.shown ? (vehiclesHero.presenter.reducedMotion ? 250 : 450) : 300
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on scale {
            enabled: !vehiclesHero.presenter.reducedMotion
            SpringAnimation { spring: vehiclesHero.springing.spring; damping: vehiclesHero.springing.damping; epsilon: 0.002 }
        }

        Row {
            id: bannerRow
            anchors.centerIn: parent
            spacing: 10
            RacerSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "sparkles"
                pointSize: 20
                color: RacerPalette.night
                Accessible.ignored: true
            }
            RacerText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, Math.max(0, vehiclesHero.width - 40 - 30 - amount.implicitWidth - 20))
                text: vehiclesHero.presenter.bannerTitle
                base: 18
                maxScale: 1.2
                font.weight: Font.Black
                color: RacerPalette.night
                maximumLineCount: 1
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.6)
                Accessible.ignored: true
            }
            RacerText {
                id: amount
                anchors.verticalCenter: parent.verticalCenter
                text: vehiclesHero.presenter.bannerAmount
                base: 16
                maxScale: 1.2
                font.weight: Font.ExtraBold
                color: RacerPalette.night
                Accessible.ignored: true
            }
        }
    }
}
