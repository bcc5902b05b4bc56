import QtQuick
import RacerUI

// The Customize tab's hero: the main action for what is tried on (buy it, buy the Shine level,
// use it, or a disabled button with the coins still missing), or a line when nothing is tried
// on; after a purchase a pill 58 points above it that takes no clicks and fades out after 3 s
// (its presenter decides when). Everything is disabled while a looks command runs.
Item {
    id: customizeHero
    // The looks model.
    property var model: null

    readonly property alias presenter: heroPresenter
    readonly property color ink: RacerPalette.themeInk(heroPresenter.theme)

    implicitHeight: heroPresenter.button ? action.implicitHeight : Math.max(60, line.implicitHeight)

    RacerCustomizeHeroPresenter {
        id: heroPresenter
        model: customizeHero.model
    }

    Item {
        id: content
        objectName: "customize.hero"
        width: parent.width
        height: customizeHero.implicitHeight
        enabled: !heroPresenter.busy
        Accessible.role: heroPresenter.button ? Accessible.Button : Accessible.StaticText
        Accessible.name: heroPresenter.title

        RacerHeroButton {
            id: action
            objectName: "customize.hero.action"
            width: parent.width
            visible: heroPresenter.button
            enabled: heroPresenter.actionEnabled
            text: heroPresenter.title
            symbol: heroPresenter.symbol
            onClicked: heroPresenter.activate()
        }
        RacerText {
            id: line
            visible: !heroPresenter.button
            anchors.centerIn: parent
            width: parent.width
            text: heroPresenter.title
            base: 17
            font.weight: Font.Bold
            color: RacerPalette.mist
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }

    Rectangle {
        id: pill
        objectName: "customize.celebration"
        readonly property bool shown: heroPresenter.pillVisible
        // The words of the last purchase shown, kept while the pill fades out after the
        // presenter has let them go.
        property string title: ""
        property string amount: ""
        function keepWords() {
            if (!heroPresenter.pillVisible) return
            pill.title = heroPresenter.pillTitle
            pill.amount = heroPresenter.pillAmount
        }
        Component.onCompleted: keepWords()
        Connections {
            target: heroPresenter
            function onChanged() { pill.keepWords() }
        }
        anchors.horizontalCenter: parent.horizontalCenter
        y: -58
        width: Math.min(pillRow.implicitWidth + 40, customizeHero.width)
        height: pillRow.implicitHeight + 20
        radius: height / 2
        color: customizeHero.ink
        visible: opacity > 0
        opacity: shown ? 1 : 0
        enabled: false  // clicks pass to the button below
        Accessible.role: Accessible.StaticText
        Accessible.name: pill.title + ", " + pill.amount

        Behavior on opacity {
            NumberAnimation { duration: pill.shown ? 250 : 300; easing.type: Easing.InOutQuad }
        }

        Row {
            id: pillRow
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
                width: Math.min(implicitWidth, Math.max(0, customizeHero.width - 40 - 30 - pillAmount.implicitWidth - 20))
                text: pill.title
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
                id: pillAmount
                anchors.verticalCenter: parent.verticalCenter
                text: pill.amount
                base: 16
                maxScale: 1.2
                font.weight: Font.ExtraBold
                color: RacerPalette.night
                Accessible.ignored: true
            }
        }
    }
}
