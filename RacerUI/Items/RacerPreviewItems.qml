import QtQuick
import QtQuick.Layouts
import RacerUI

// The showdown preview's race items: the heading, the numbered slots (empty, filled or
// locked), the extra items in a wrapping row, and the album warning. A slot or an extra the
// racer does not hold asks for the picker (choose: a slot index, or -1 for extras).
ColumnLayout {
    id: section
    property var model: null
    readonly property alias presenter: itemsPresenter
    signal choose(int slot)
    spacing: 12

    RacerPreviewItemsPresenter {
        id: itemsPresenter
        model: section.model ? section.model.items : null
        compact: RacerEnvironment.compact
        onChooseRequested: slot => section.choose(slot)
    }

    RacerText {
        objectName: "preview.items"
        Layout.fillWidth: true
        text: itemsPresenter.heading
        base: itemsPresenter.headingSize
        font.weight: Font.Black
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Repeater {
        model: itemsPresenter.slotRows
        delegate: RacerButtonBase {
            id: slotRow
            required property var modelData
            readonly property bool locked: modelData.state === "locked"
            objectName: modelData.identifier
            Layout.fillWidth: true
            kind: "quiet"
            enabled: !locked
            focusPolicy: locked ? Qt.NoFocus : Qt.StrongFocus
            opacity: modelData.opacity
            leftPadding: 0
            rightPadding: 0
            Accessible.role: locked ? Accessible.StaticText : Accessible.Button
            Accessible.name: modelData.accessibilityLabel
            Accessible.description: modelData.hint
            onClicked: itemsPresenter.chooseSlot(modelData.index)
            contentItem: RowLayout {
                spacing: 12
                Item {
                    implicitWidth: 44
                    implicitHeight: 44
                    RacerItemBadge {
                        anchors.fill: parent
                        visible: slotRow.modelData.state === "filled"
                        theme: itemsPresenter.theme
                        itemID: slotRow.modelData.itemID
                        size: 44
                        dimmed: slotRow.modelData.dimmed
                    }
                    RacerDashedCircle {
                        anchors.fill: parent
                        visible: slotRow.modelData.state !== "filled"
                        stroke: slotRow.locked ? RacerPalette.edge : RacerPalette.themeInk(itemsPresenter.theme)
                        lineWidth: slotRow.locked ? 1.5 : 2
                        dash: slotRow.locked ? 4 : 5
                        gap: slotRow.locked ? 3 : 4
                    }
                    RacerSymbol {
                        anchors.centerIn: parent
                        visible: slotRow.modelData.state !== "filled"
                        name: slotRow.locked ? "lock.fill" : "plus"
                        pointSize: 18
                        color: slotRow.locked ? RacerPalette.mist : RacerPalette.themeInk(itemsPresenter.theme)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RacerText {
                        Layout.fillWidth: true
                        text: slotRow.modelData.name
                        textFormat: Text.PlainText
                        base: slotRow.locked ? 16 : slotRow.modelData.state === "empty" ? 17 : 18
                        font.weight: slotRow.modelData.state === "filled" ? Font.Black : Font.Bold
                        color: slotRow.locked ? RacerPalette.mist : RacerPalette.cream
                        wrapMode: Text.WordWrap
                    }
                    RacerText {
                        Layout.fillWidth: true
                        visible: slotRow.modelData.line !== ""
                        text: slotRow.modelData.line
                        textFormat: Text.PlainText
                        base: 15
                        font.weight: Font.DemiBold
                        color: RacerPalette.mist
                        wrapMode: Text.WordWrap
                    }
                }
                RacerSymbol {
                    visible: slotRow.modelData.state === "filled"
                    name: "chevron.right"
                    pointSize: 17
                    color: RacerPalette.mist
                }
            }
            background: Item {}
        }
    }

    FlowRow {
        Layout.fillWidth: true
        visible: itemsPresenter.extras.length > 0
        spacing: 8
        Repeater {
            model: itemsPresenter.extras
            delegate: RacerButtonBase {
                id: chip
                required property var modelData
                objectName: modelData.identifier
                kind: "quiet"
                enabled: modelData.available
                opacity: modelData.opacity
                leftPadding: 12
                rightPadding: 12
                topPadding: 0
                bottomPadding: 0
                implicitHeight: Math.max(44, chipRow.implicitHeight)
                implicitWidth: chipRow.implicitWidth + 24
                Accessible.name: modelData.accessibilityLabel
                Accessible.description: modelData.accessibilityValue
                Accessible.checkable: true
                Accessible.checked: modelData.taking
                onClicked: itemsPresenter.tapExtra(modelData.itemID)
                contentItem: RowLayout {
                    id: chipRow
                    spacing: 6
                    RacerSymbol {
                        name: chip.modelData.symbol
                        pointSize: chipText.font.pixelSize
                        color: chipText.color
                    }
                    RacerText {
                        id: chipText
                        text: chip.modelData.name
                        base: 15
                        font.weight: Font.Black
                        color: chip.modelData.taking ? RacerPalette.night : RacerPalette.cream
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(font.pixelSize * 0.7)
                        maximumLineCount: 1
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: chip.modelData.taking ? RacerPalette.themeInk(itemsPresenter.theme) : RacerPalette.night
                    border.color: RacerPalette.edge
                    border.width: 1
                }
            }
        }
    }

    RowLayout {
        objectName: "preview.albumFull"
        Layout.fillWidth: true
        visible: itemsPresenter.albumFull !== ""
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: itemsPresenter.albumFull
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            name: "photo.on.rectangle.angled"
            pointSize: albumText.font.pixelSize
            color: RacerPalette.mist
        }
        RacerText {
            id: albumText
            Layout.fillWidth: true
            text: itemsPresenter.albumFull
            base: 15
            font.weight: Font.Bold
            color: RacerPalette.mist
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
