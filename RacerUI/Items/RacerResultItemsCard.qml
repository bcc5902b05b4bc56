import QtQuick
import QtQuick.Layouts
import RacerUI

// The result's items card: fireworks after a win that took them, the line about the item
// that helped with its badge, the items back in the pit, the race camera's postcard with
// "See it", and a newly opened slot (announced when it shows). Hidden when no row has
// anything to say.
RacerCard {
    id: card
    property var model: null
    property var result: ({})
    property bool reducedMotion: false
    readonly property alias presenter: cardPresenter
    readonly property color ink: RacerPalette.themeInk(cardPresenter.theme)

    visible: cardPresenter.shown

    RacerResultItemsCardPresenter {
        id: cardPresenter
        model: card.model
        result: card.result
    }

    Item {
        objectName: "result.fireworks"
        visible: cardPresenter.fireworks
        Layout.fillWidth: true
        implicitHeight: 150
        Accessible.role: Accessible.Graphic
        Accessible.name: cardPresenter.fireworksSpoken
        RacerFireworksShow {
            id: show
            anchors.fill: parent
            theme: cardPresenter.theme
            reducedMotion: card.reducedMotion
        }
        FrameAnimation {
            running: cardPresenter.fireworks && !card.reducedMotion && card.visible
            onTriggered: show.advance()
        }
        RowLayout {
            anchors.centerIn: parent
            spacing: 8
            RacerSymbol { name: "fireworks"; pointSize: fireworksText.font.pixelSize; color: RacerPalette.cream }
            RacerText {
                id: fireworksText
                text: cardPresenter.fireworksLabel
                base: 26
                font.weight: Font.Black
            }
        }
    }

    RowLayout {
        objectName: "result.itemLine"
        visible: cardPresenter.itemLine !== ""
        Layout.fillWidth: true
        spacing: 10
        Accessible.role: Accessible.StaticText
        Accessible.name: cardPresenter.itemLine
        RacerItemBadge {
            theme: cardPresenter.theme
            itemID: cardPresenter.lineItemID
            size: 30
        }
        RacerText {
            Layout.fillWidth: true
            text: cardPresenter.itemLine
            textFormat: Text.PlainText
            base: 19
            font.weight: Font.Black
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }

    RowLayout {
        objectName: "result.itemsBack"
        visible: cardPresenter.itemsBack !== ""
        Layout.fillWidth: true
        spacing: 10
        Accessible.role: Accessible.StaticText
        Accessible.name: cardPresenter.itemsBack
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            name: "arrow.uturn.backward.circle.fill"
            pointSize: backText.font.pixelSize
            color: card.ink
        }
        RacerText {
            id: backText
            Layout.fillWidth: true
            text: cardPresenter.itemsBack
            base: 18
            font.weight: Font.Black
            color: card.ink
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }

    RowLayout {
        visible: cardPresenter.postcard !== ""
        Layout.fillWidth: true
        spacing: 10
        RowLayout {
            objectName: "result.postcard"
            Layout.fillWidth: true
            spacing: 10
            Accessible.role: Accessible.StaticText
            Accessible.name: cardPresenter.postcard
            RacerSymbol {
                Layout.alignment: Qt.AlignTop
                name: "photo.on.rectangle.angled"
                pointSize: postcardText.font.pixelSize
                color: RacerPalette.cream
            }
            RacerText {
                id: postcardText
                Layout.fillWidth: true
                text: cardPresenter.postcard
                base: 19
                font.weight: Font.Black
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
        RacerQuietButton {
            objectName: "result.openAlbum"
            text: cardPresenter.openAlbum
            onClicked: cardPresenter.openPostcards()
        }
    }

    RowLayout {
        id: newSlot
        objectName: "result.newSlot"
        visible: cardPresenter.newSlot !== ""
        Layout.fillWidth: true
        spacing: 10
        Accessible.role: Accessible.StaticText
        Accessible.name: cardPresenter.newSlot
        // Announced each time the row comes on screen.
        onVisibleChanged: if (visible) cardPresenter.announceNewSlot()
        Component.onCompleted: if (visible) cardPresenter.announceNewSlot()
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            name: "plus.square.fill.on.square.fill"
            pointSize: slotText.font.pixelSize
            color: card.ink
        }
        RacerText {
            id: slotText
            Layout.fillWidth: true
            text: cardPresenter.newSlot
            base: 19
            font.weight: Font.Black
            color: card.ink
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
