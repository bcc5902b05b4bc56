import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The coin-shop sheet: what the open garage offer buys, what it costs, the coins now and
// after, what an upgrade changes, the coins still missing, the notes of a failed or outdated
// purchase, and one button. Its presenter decides every word and flag; the sheet measures its
// own width for the compact form. Empty without an offer it can show.
Item {
    id: sheet
    property var model: null
    property var close: function() {}
    readonly property alias presenter: sheetPresenter
    readonly property bool compact: sheetPresenter.compact
    readonly property color accent: RacerPalette.themeInk(sheetPresenter.theme)

    // Escape from the sheet host.
    function cancel() { sheetPresenter.cancel() }

    // The sheet's one button is its default: Enter presses it unless a focused control takes it.
    focus: true
    Keys.onReturnPressed: if (actionButton.enabled && actionButton.visible) actionButton.clicked()
    Keys.onEnterPressed: if (actionButton.enabled && actionButton.visible) actionButton.clicked()

    // The keys no control takes scroll the sheet, so the part below its last control can be read.
    KeyScroller {
        id: keyScroller
        area: scroller
    }
    Keys.onPressed: event => keyScroller.handle(event)

    RacerPurchaseSheetPresenter {
        id: sheetPresenter
        model: sheet.model ? sheet.model.garage : null
        sheetWidth: sheet.width
        onCloseRequested: sheet.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: sheetPresenter.shown

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: RacerScrollBar {}

            ColumnLayout {
                id: body
                x: 24
                y: 24
                width: scroller.width - 48
                spacing: 18

                // The title and "Not now".
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    RacerText {
                        objectName: "purchase.title"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: sheetPresenter.title
                        base: 30
                        font.weight: Font.ExtraBold
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    RacerQuietButton {
                        objectName: "purchase.cancel"
                        Layout.alignment: Qt.AlignTop
                        compact: sheet.compact
                        text: "Not now"
                        onClicked: sheetPresenter.cancel()
                    }
                }

                // A vehicle's picture.
                RacerArtStage {
                    objectName: "purchase.picture"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 176
                    visible: !sheetPresenter.isUpgrade
                    accent: sheet.accent
                    endRadius: 180
                    Accessible.role: Accessible.Graphic
                    Accessible.name: sheetPresenter.vehicleName
                    RacerVehicleArt {
                        anchors.centerIn: parent
                        width: parent.width - 32
                        height: 160
                        theme: sheetPresenter.theme
                        vehicleID: sheetPresenter.vehicleID
                        artHeight: 160
                        Accessible.ignored: true
                    }
                }

                // An upgrade's panel.
                RacerPurchaseUpgradePanel {
                    Layout.fillWidth: true
                    visible: sheetPresenter.isUpgrade
                    upgrade: sheetPresenter.upgrade
                    theme: sheetPresenter.theme
                    vehicleID: sheetPresenter.vehicleID
                    accent: sheet.accent
                }

                // The cost card.
                Rectangle {
                    Layout.fillWidth: true
                    visible: sheetPresenter.costRows.length > 0
                    implicitHeight: costColumn.implicitHeight + 36
                    radius: 20
                    color: RacerPalette.card
                    ColumnLayout {
                        id: costColumn
                        anchors.fill: parent
                        anchors.margins: 18
                        spacing: 10
                        Repeater {
                            model: sheetPresenter.costRows
                            delegate: ColumnLayout {
                                id: costRow
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 10
                                Rectangle {
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 1
                                    visible: costRow.modelData.emphasised
                                    color: RacerPalette.edge
                                }
                                RowLayout {
                                    objectName: costRow.modelData.identifier
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: costRow.modelData.accessibilityLabel
                                    RacerText {
                                        text: costRow.modelData.label
                                        base: 18
                                        font.weight: costRow.modelData.emphasised ? Font.ExtraBold : Font.Bold
                                        color: costRow.modelData.emphasised ? RacerPalette.cream : RacerPalette.mist
                                        Accessible.ignored: true
                                    }
                                    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                                    RacerCoin { size: 22; Accessible.ignored: true }
                                    RacerText {
                                        objectName: costRow.modelData.identifier + ".amount"
                                        text: costRow.modelData.amount
                                        base: costRow.modelData.emphasised ? 24 : 20
                                        font.weight: Font.ExtraBold
                                        Accessible.ignored: true
                                    }
                                }
                            }
                        }
                    }
                }

                // The coins still missing.
                RowLayout {
                    objectName: "purchase.need"
                    visible: sheetPresenter.need !== ""
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: sheetPresenter.need
                    RacerCoin { size: 26; Accessible.ignored: true }
                    RacerText {
                        text: sheetPresenter.need
                        base: 24
                        font.weight: Font.ExtraBold
                        Accessible.ignored: true
                    }
                }
                RacerText {
                    objectName: "purchase.needHint"
                    Layout.fillWidth: true
                    visible: sheetPresenter.need !== ""
                    text: sheetPresenter.needHint
                    base: 16
                    font.weight: Font.DemiBold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                }

                // A failed or outdated purchase.
                RowLayout {
                    objectName: "purchase.note"
                    Layout.fillWidth: true
                    visible: sheetPresenter.note !== ""
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: sheetPresenter.note
                    property string text: sheetPresenter.note
                    RacerSymbol {
                        Layout.alignment: Qt.AlignTop
                        name: sheetPresenter.noteSymbol
                        pointSize: noteText.font.pixelSize * 1.25
                        color: RacerPalette.cream
                        Accessible.ignored: true
                    }
                    RacerText {
                        id: noteText
                        Layout.fillWidth: true
                        text: sheetPresenter.note
                        base: 17
                        font.weight: Font.Bold
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }

                // The model's error sentence, in every phase.
                RacerText {
                    objectName: "purchase.error"
                    Layout.fillWidth: true
                    visible: sheetPresenter.error !== ""
                    text: sheetPresenter.error
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        // The action bar: one button on night.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: actionButton.implicitHeight + 28
            color: RacerPalette.night
            radius: 18
            RacerButtonBase {
                id: actionButton
                objectName: sheetPresenter.button.identifier || "purchase.action"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                compact: sheet.compact
                kind: sheetPresenter.button.style || "hero"
                text: sheetPresenter.button.label || ""
                symbol: sheetPresenter.button.symbol || ""
                enabled: sheetPresenter.button.enabled === true
                onClicked: sheetPresenter.pressButton()
            }
        }
    }
}
