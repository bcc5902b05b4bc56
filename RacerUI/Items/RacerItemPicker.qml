import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The item picker: the race items for one slot, or the extras, each row selectable while
// available; the bottom button picks, uses or buys the selected item. Its presenter decides
// every word and flag and keeps the row the child tapped.
Item {
    id: picker
    property var model: null
    property var slot: null
    property var done: function() {}
    readonly property alias presenter: pickerPresenter

    RacerItemPickerPresenter {
        id: pickerPresenter
        model: picker.model ? picker.model.items : null
        slot: picker.slot
        onCloseRequested: picker.done()
    }

    // The keys no control takes scroll the sheet, so the part below its last control can be read.
    KeyScroller {
        id: keyScroller
        area: scroller
    }
    Keys.onPressed: event => keyScroller.handle(event)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            objectName: "items.scroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: RacerScrollBar {}

            // A row the keyboard moves to scrolls into view, with its focus ring.
            FocusFollower { area: scroller }

            ColumnLayout {
                id: body
                x: 20
                y: 20
                width: scroller.width - 40
                spacing: 12

                RowLayout {
                    Layout.fillWidth: true
                    RacerText {
                        objectName: "items.title"
                        Layout.fillWidth: true
                        text: pickerPresenter.title
                        base: 28
                        font.weight: Font.Black
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    RacerQuietButton {
                        objectName: "items.done"
                        text: pickerPresenter.done
                        onClicked: picker.done()
                    }
                }

                RacerText {
                    Layout.fillWidth: true
                    text: pickerPresenter.rule
                    base: 16
                    font.weight: Font.DemiBold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                RacerResourceStrip {
                    Layout.fillWidth: true
                    coinsID: "items.coins"
                    strip: RacerResourceStripModel {
                        theme: pickerPresenter.theme
                        hasProfile: pickerPresenter.hasProfile
                        availablePointsUnits: pickerPresenter.coinUnits
                        chargeUnits: pickerPresenter.chargeUnits
                        completedWins: pickerPresenter.completedWins
                    }
                }

                Repeater {
                    model: pickerPresenter.rows
                    delegate: RacerButtonBase {
                        id: row
                        required property var modelData
                        objectName: modelData.identifier
                        Layout.fillWidth: true
                        kind: "quiet"
                        enabled: modelData.available
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 12
                        bottomPadding: 12
                        Accessible.name: modelData.accessibilityLabel
                        Accessible.checkable: true
                        Accessible.checked: modelData.selected
                        onClicked: pickerPresenter.select(modelData.itemID)
                        contentItem: RowLayout {
                            spacing: 12
                            opacity: row.modelData.opacity
                            RacerItemBadge {
                                theme: pickerPresenter.theme
                                itemID: row.modelData.itemID
                                size: 44
                                dimmed: row.modelData.dimmed
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                RacerText {
                                    Layout.fillWidth: true
                                    text: row.modelData.name
                                    textFormat: Text.PlainText
                                    base: 18
                                    font.weight: Font.Black
                                    wrapMode: Text.WordWrap
                                }
                                RacerText {
                                    Layout.fillWidth: true
                                    text: row.modelData.line
                                    textFormat: Text.PlainText
                                    base: 15
                                    font.weight: Font.DemiBold
                                    color: RacerPalette.mist
                                    wrapMode: Text.WordWrap
                                }
                                RacerText {
                                    Layout.fillWidth: true
                                    text: row.modelData.status
                                    base: 14
                                    font.weight: Font.Bold
                                    color: RacerPalette.mist
                                    wrapMode: Text.WordWrap
                                }
                            }
                            RacerSymbol {
                                visible: row.modelData.selected
                                name: "checkmark.circle.fill"
                                pointSize: 22
                                color: RacerPalette.themeInk(pickerPresenter.theme)
                            }
                        }
                        background: Rectangle {
                            radius: 18
                            color: RacerPalette.card
                            border.width: 2
                            border.color: row.modelData.selected ? RacerPalette.themeInk(pickerPresenter.theme) : "transparent"
                        }
                    }
                }

                RacerQuietButton {
                    objectName: "items.clear"
                    visible: pickerPresenter.clear !== ""
                    text: pickerPresenter.clear
                    symbol: "xmark.circle"
                    onClicked: pickerPresenter.clearSlot()
                }
            }
        }

        // The bottom bar.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + 24
            color: RacerPalette.night
            radius: 18
            ColumnLayout {
                id: bar
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                spacing: 8

                RacerText {
                    objectName: pickerPresenter.noteID
                    Layout.fillWidth: true
                    visible: pickerPresenter.note !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: pickerPresenter.note
                    base: 16
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                RacerText {
                    objectName: "items.need"
                    Layout.fillWidth: true
                    visible: pickerPresenter.need !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: pickerPresenter.need
                    base: 16
                    font.weight: Font.Bold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                RacerHeroButton {
                    objectName: "items.confirm"
                    Layout.fillWidth: true
                    text: pickerPresenter.confirm
                    symbol: pickerPresenter.confirmSymbol
                    enabled: pickerPresenter.confirmEnabled
                    onClicked: pickerPresenter.pressConfirm()
                }
            }
        }
    }
}
