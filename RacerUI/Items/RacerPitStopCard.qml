import QtQuick
import QtQuick.Layouts
import RacerUI

// The pit-stop card of the garage: closed, how to open the pit stop; open, the items the
// racer holds and the button that opens the pit-stop sheet. Its presenter decides every word.
RacerCard {
    id: card
    property var model: null
    property var open: function() {}
    readonly property alias presenter: cardPresenter

    objectName: "garage.pitStop"
    Accessible.role: cardPresenter.open ? Accessible.Grouping : Accessible.StaticText
    Accessible.name: cardPresenter.open ? cardPresenter.title : cardPresenter.accessibilityLabel

    RacerPitStopCardPresenter {
        id: cardPresenter
        model: card.model ? card.model.items : null
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        RacerSymbol {
            Layout.alignment: Qt.AlignVCenter
            name: cardPresenter.symbol
            pointSize: title.font.pixelSize
            color: cardPresenter.open ? RacerPalette.themeInk(cardPresenter.theme) : RacerPalette.mist
            Accessible.ignored: true
        }
        RacerText {
            id: title
            Layout.fillWidth: true
            Layout.minimumWidth: 4
            text: cardPresenter.title
            base: 20
            font.weight: Font.Black
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
            Accessible.ignored: !cardPresenter.open
        }
        Rectangle {
            visible: cardPresenter.locked !== ""
            implicitWidth: lockedText.implicitWidth + 20
            implicitHeight: Math.max(26, lockedText.implicitHeight + 6)
            radius: height / 2
            color: "transparent"
            border.color: RacerPalette.edge
            border.width: 1.5
            Accessible.ignored: true
            RacerText {
                id: lockedText
                anchors.centerIn: parent
                text: cardPresenter.locked
                base: 14
                font.weight: Font.Black
                color: RacerPalette.mist
            }
        }
    }

    RacerText {
        Layout.fillWidth: true
        text: cardPresenter.sentence
        base: 17
        font.weight: cardPresenter.open ? Font.DemiBold : Font.Bold
        color: cardPresenter.open ? RacerPalette.mist : RacerPalette.cream
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !cardPresenter.open
    }

    RacerText {
        objectName: "garage.pitEmpty"
        Layout.fillWidth: true
        visible: cardPresenter.empty !== ""
        text: cardPresenter.empty
        base: 16
        font.weight: Font.Bold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    FlowRow {
        objectName: "garage.pit"
        Layout.fillWidth: true
        visible: cardPresenter.chips.length > 0
        spacing: 8
        Accessible.role: Accessible.Grouping
        Repeater {
            model: cardPresenter.chips
            delegate: Rectangle {
                id: chip
                required property var modelData
                objectName: "garage.pit." + modelData.itemID
                implicitWidth: chipRow.implicitWidth + 8
                implicitHeight: chipRow.implicitHeight
                radius: height / 2
                color: RacerPalette.night
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibilityLabel
                RowLayout {
                    id: chipRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    RacerItemBadge {
                        theme: cardPresenter.theme
                        itemID: chip.modelData.itemID
                        size: 28
                    }
                    RacerText {
                        text: chip.modelData.count
                        base: 16
                        font.weight: Font.Black
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    RacerSecondaryButton {
        objectName: "garage.openPitStop"
        visible: cardPresenter.button !== ""
        Layout.fillWidth: true
        fill: true
        text: cardPresenter.button
        symbol: "cart.fill"
        onClicked: card.open()
    }
}
