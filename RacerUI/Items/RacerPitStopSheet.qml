import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The pit-stop sheet: a basket row for every catalogue item with its stepper, the racer's
// coins, and a bottom bar with the confirmation, the note, the coins still missing and the
// buy button. Its presenter decides every word and flag.
Item {
    id: sheet
    property var model: null
    property var done: function() {}
    readonly property alias presenter: sheetPresenter

    // The keys no control takes scroll the sheet, so the part below its last control can be read.
    KeyScroller {
        id: keyScroller
        area: scroller
    }
    Keys.onPressed: event => keyScroller.handle(event)

    RacerPitStopSheetPresenter {
        id: sheetPresenter
        model: sheet.model ? sheet.model.items : null
        onConfirmed: {
            bought.scale = 0.6
            bought.opacity = 0
            const comeIn = RacerEnvironment.systemReducedMotion ? easeIn : springIn
            comeIn.restart()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            objectName: "pit.scroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: RacerScrollBar {}

            // A control the keyboard moves to scrolls into view, with its focus ring.
            FocusFollower { area: scroller }

            ColumnLayout {
                id: body
                x: 20
                y: 20
                width: scroller.width - 40
                spacing: 14

                RowLayout {
                    Layout.fillWidth: true
                    RacerText {
                        objectName: "pit.title"
                        Layout.fillWidth: true
                        text: sheetPresenter.title
                        base: 30
                        font.weight: Font.Black
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    RacerQuietButton {
                        objectName: "pit.done"
                        text: sheetPresenter.done
                        onClicked: sheet.done()
                    }
                }

                RacerText {
                    Layout.fillWidth: true
                    text: sheetPresenter.intro
                    base: 16
                    font.weight: Font.DemiBold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                RacerResourceStrip {
                    Layout.fillWidth: true
                    coinsID: "pit.coins"
                    strip: RacerResourceStripModel {
                        theme: sheetPresenter.theme
                        hasProfile: sheetPresenter.hasProfile
                        availablePointsUnits: sheetPresenter.coinUnits
                        chargeUnits: sheetPresenter.chargeUnits
                        completedWins: sheetPresenter.completedWins
                    }
                }

                Repeater {
                    model: sheetPresenter.rows
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        Layout.fillWidth: true
                        implicitHeight: rowLayout.implicitHeight + 24
                        radius: 18
                        color: RacerPalette.card

                        RowLayout {
                            id: rowLayout
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 12
                            RacerItemBadge {
                                theme: sheetPresenter.theme
                                itemID: row.modelData.itemID
                                size: 44
                            }
                            ColumnLayout {
                                objectName: "pit.row." + row.modelData.itemID
                                Layout.fillWidth: true
                                Layout.minimumWidth: 4
                                spacing: 2
                                Accessible.role: Accessible.StaticText
                                Accessible.name: row.modelData.accessibilityLabel
                                RacerText {
                                    Layout.fillWidth: true
                                    text: row.modelData.name
                                    textFormat: Text.PlainText
                                    base: 18
                                    font.weight: Font.Black
                                    wrapMode: Text.WordWrap
                                    Accessible.ignored: true
                                }
                                RacerText {
                                    Layout.fillWidth: true
                                    text: row.modelData.words
                                    textFormat: Text.PlainText
                                    base: 15
                                    font.weight: Font.DemiBold
                                    color: RacerPalette.mist
                                    wrapMode: Text.WordWrap
                                    Accessible.ignored: true
                                }
                                RacerText {
                                    text: row.modelData.price
                                    base: 14
                                    font.weight: Font.Bold
                                    Accessible.ignored: true
                                }
                                RacerText {
                                    text: row.modelData.held
                                    base: 14
                                    font.weight: Font.Bold
                                    color: RacerPalette.mist
                                    Accessible.ignored: true
                                }
                            }
                            RowLayout {
                                spacing: 6
                                RacerCircleButton {
                                    objectName: "pit.remove." + row.modelData.itemID
                                    symbol: "minus"
                                    enabled: row.modelData.canRemove
                                    Accessible.name: row.modelData.removeLabel
                                    onClicked: sheetPresenter.remove(row.modelData.itemID)
                                }
                                RacerText {
                                    objectName: "pit.count." + row.modelData.itemID
                                    Layout.minimumWidth: 22
                                    horizontalAlignment: Text.AlignHCenter
                                    text: row.modelData.inBasket
                                    base: 18
                                    font.weight: Font.Black
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: row.modelData.countLabel
                                }
                                RacerCircleButton {
                                    objectName: "pit.add." + row.modelData.itemID
                                    symbol: "plus"
                                    enabled: row.modelData.canAdd
                                    Accessible.name: row.modelData.addLabel
                                    onClicked: sheetPresenter.add(row.modelData.itemID)
                                }
                            }
                        }
                    }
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

                RowLayout {
                    id: bought
                    objectName: "pit.bought"
                    Layout.alignment: Qt.AlignHCenter
                    visible: sheetPresenter.bought !== ""
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: sheetPresenter.bought
                    RacerSymbol {
                        name: "checkmark.circle.fill"
                        pointSize: boughtText.font.pixelSize
                        color: RacerPalette.themeInk(sheetPresenter.theme)
                        Accessible.ignored: true
                    }
                    RacerText {
                        id: boughtText
                        text: sheetPresenter.bought
                        base: 18
                        font.weight: Font.Black
                        color: RacerPalette.themeInk(sheetPresenter.theme)
                        Accessible.ignored: true
                    }
                }
                // The confirmation comes in: a short ease with reduced motion, else a spring.
                ParallelAnimation {
                    id: easeIn
                    NumberAnimation { target: bought; property: "opacity"; to: 1; duration: 200; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: bought; property: "scale"; to: 1; duration: 200; easing.type: Easing.InOutQuad }
                }
                ParallelAnimation {
                    id: springIn
                    readonly property var springing: RacerKit.spring(0.4, 0.65)
                    NumberAnimation { target: bought; property: "opacity"; to: 1; duration: 200 }
                    SpringAnimation {
                        target: bought; property: "scale"; to: 1
                        spring: springIn.springing.spring; damping: springIn.springing.damping; epsilon: 0.002
                    }
                }

                RacerText {
                    objectName: sheetPresenter.noteID
                    Layout.fillWidth: true
                    visible: sheetPresenter.note !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: sheetPresenter.note
                    base: 16
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                RacerText {
                    objectName: "pit.need"
                    Layout.fillWidth: true
                    visible: sheetPresenter.need !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: sheetPresenter.need
                    base: 16
                    font.weight: Font.Bold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                RacerHeroButton {
                    objectName: "pit.confirm"
                    Layout.fillWidth: true
                    text: sheetPresenter.buy
                    symbol: "cart.fill"
                    enabled: sheetPresenter.buyEnabled
                    onClicked: sheetPresenter.buyBasket()
                }
            }
        }
    }
}
