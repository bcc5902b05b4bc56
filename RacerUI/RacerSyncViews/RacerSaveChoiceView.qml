import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The save choice screen: a grown-up compares the competing saves of one racer and keeps one.
// The title and "Not now" (or "Done"), the note, the introduction and the line naming what
// differs, and one card per save, side by side when each gets its room, else stacked. The
// presenter decides every text, row, flag and identifier; the window binds it when the sheet
// opens and shows its confirmation alert. It stands on the sheet's own night background.
Item {
    id: screen
    // Closes the screen; the window hands it the sheet's close.
    property var done: function() {}
    readonly property alias presenter: choice

    readonly property real largeTitleSize: RacerKit.textStyleSize("largeTitle", RacerEnvironment.textScale)
    readonly property real titleSize: RacerKit.textStyleSize("title", RacerEnvironment.textScale)
    readonly property real title2Size: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
    readonly property real title3Size: RacerKit.textStyleSize("title3", RacerEnvironment.textScale)
    readonly property real headlineSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
    readonly property real bodySize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
    readonly property real calloutSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
    readonly property real subheadlineSize: RacerKit.textStyleSize("subheadline", RacerEnvironment.textScale)
    readonly property real captionSize: RacerKit.textStyleSize("caption", RacerEnvironment.textScale)
    readonly property bool accessibilitySize: RacerEnvironment.accessibilityTextSize

    SaveChoicePresenter {
        id: choice
        width: screen.width
        accessibilitySize: screen.accessibilitySize
        onFinished: screen.done()
    }

    // The keys no control takes scroll the page, so the part below its last button can be read.
    KeyScroller {
        id: keyScroller
        area: scroll
    }
    Keys.onPressed: event => keyScroller.handle(event)

    component Words: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: screen.bodySize
        color: RacerPalette.cream
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    component CloseButton: RacerGrownUpButton {
        objectName: choice.closeIdentifier
        Layout.fillWidth: false
        text: choice.closeLabel
        onClicked: screen.done()
    }

    component Title: Text {
        objectName: "choice.title"
        Layout.fillWidth: true
        text: choice.title
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: screen.largeTitleSize
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Flickable {
        id: scroll
        objectName: "choice.scroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: RacerScrollBar {}

        // A button the keyboard moves to scrolls into view, with its focus ring.
        FocusFollower { area: scroll }

        ColumnLayout {
            id: column
            x: Math.max(24, (scroll.width - width) / 2)
            y: 24
            width: Math.min(1100, scroll.width - 48)
            spacing: 20

            // The header: the title then the close button, or at an accessibility text size the
            // button above the title.
            RowLayout {
                visible: !screen.accessibilitySize
                Layout.fillWidth: true
                spacing: 12
                Loader {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    active: parent.visible
                    sourceComponent: Title {}
                }
                Loader {
                    Layout.alignment: Qt.AlignTop
                    Layout.leftMargin: 8
                    active: parent.visible
                    sourceComponent: CloseButton {}
                }
            }
            ColumnLayout {
                visible: screen.accessibilitySize
                Layout.fillWidth: true
                spacing: 12
                Loader {
                    active: parent.visible
                    sourceComponent: CloseButton {}
                }
                Loader {
                    Layout.fillWidth: true
                    active: parent.visible
                    sourceComponent: Title {}
                }
            }

            // The note box.
            Rectangle {
                visible: choice.note !== ""
                Layout.fillWidth: true
                implicitHeight: noteRow.implicitHeight + 28
                radius: 14
                color: RacerPalette.panelRaised
                border.width: 1
                border.color: RacerPalette.gold
                RowLayout {
                    id: noteRow
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 10
                    RacerSymbol {
                        Layout.alignment: Qt.AlignTop
                        name: "info.circle.fill"
                        pointSize: screen.bodySize
                        color: RacerPalette.gold
                        Accessible.ignored: true
                    }
                    Words {
                        objectName: "choice.note"
                        text: choice.note
                    }
                }
            }

            Words {
                objectName: "choice.intro"
                visible: choice.showsComparison
                text: choice.introduction
            }
            Words {
                objectName: "choice.differences"
                visible: choice.showsComparison
                text: choice.differenceLine
                font.weight: Font.Bold
                font.pixelSize: screen.headlineSize
                color: RacerPalette.gold
            }

            // The cards: one row of equal columns side by side, else one column.
            GridLayout {
                id: cards
                objectName: "choice.cards"
                visible: choice.showsComparison
                Layout.fillWidth: true
                columns: choice.sideBySide ? Math.max(1, choice.cards.length) : 1
                columnSpacing: 16
                rowSpacing: 16
                Repeater {
                    model: choice.showsComparison ? choice.cards : []
                    delegate: Card {}
                }
            }
        }
    }

    // The card of one save: its computer, when it was last played, the compared facts and
    // "Keep this save". Laid out by positioners at the card's width, so wrapped texts keep
    // their full height.
    component Card: Rectangle {
        id: card
        required property var modelData
        required property int index
        objectName: modelData.identifier
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        // Side by side the columns share the row equally.
        Layout.preferredWidth: choice.sideBySide
                               ? (cards.width - cards.columnSpacing * (choice.cards.length - 1)) / choice.cards.length
                               : cards.width
        implicitHeight: cardStack.implicitHeight + 40
        radius: 22
        color: RacerPalette.panel
        border.width: 1
        border.color: RacerPalette.panelEdge
        Accessible.role: Accessible.Grouping
        Accessible.name: modelData.heading

        Column {
            id: cardStack
            x: 20
            y: 20
            width: card.width - 40
            spacing: 14

            Row {
                width: parent.width
                spacing: 12
                RacerSymbol {
                    id: device
                    width: Math.max(36, implicitWidth)
                    name: card.modelData.symbol
                    pointSize: screen.titleSize
                    color: RacerPalette.themeInk(choice.theme)
                    Accessible.ignored: true
                }
                Column {
                    width: parent.width - device.width - parent.spacing
                    spacing: 2
                    Row {
                        width: parent.width
                        spacing: 8
                        TextMetrics {
                            id: headingMetrics
                            font: heading.font
                            text: heading.text
                        }
                        Text {
                            id: heading
                            objectName: card.modelData.headingIdentifier
                            width: Math.min(Math.ceil(headingMetrics.advanceWidth) + 1,
                                            parent.width - (badge.visible ? badge.width + parent.spacing : 0))
                            text: card.modelData.heading
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.family: "Quicksand"
                            font.weight: Font.Bold
                            font.pixelSize: screen.title2Size
                            color: RacerPalette.cream
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Rectangle {
                            id: badge
                            objectName: "choice.newest"
                            visible: card.modelData.newest
                            // Level with the heading's first line.
                            y: Math.max(0, (headingMetrics.height - height) / 2)
                            width: newest.implicitWidth + 16
                            height: newest.implicitHeight + 4
                            radius: height / 2
                            color: RacerPalette.themeInk(choice.theme)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: newest.text
                            Text {
                                textFormat: Text.PlainText
                                id: newest
                                anchors.centerIn: parent
                                text: qsTr("Newest")
                                font.family: "Quicksand"
                                font.weight: Font.Bold
                                font.pixelSize: screen.captionSize
                                color: RacerPalette.night
                                Accessible.ignored: true
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        text: card.modelData.lastPlayed
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.family: "Quicksand"
                        font.weight: Font.DemiBold
                        font.pixelSize: screen.calloutSize
                        color: RacerPalette.mist
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            Repeater {
                model: card.modelData.rows
                delegate: RowLine { width: cardStack.width }
            }

            RacerGrownUpButton {
                objectName: card.modelData.keepIdentifier
                width: parent.width
                text: card.modelData.keepText
                Accessible.name: card.modelData.keepAccessibleName
                onClicked: choice.askKeep(card.index)
            }
        }
    }

    // One compared fact of one save, heard as one element: its label and its value.
    component RowLine: Column {
        id: line
        required property var modelData
        spacing: 3
        Accessible.role: Accessible.StaticText
        Accessible.name: modelData.label
        Accessible.description: modelData.accessibleValue

        // The label and the "Different" badge: side by side, or the badge below at an
        // accessibility text size.
        Flow {
            width: parent.width
            spacing: 6
            flow: Flow.LeftToRight
            TextMetrics {
                id: labelMetrics
                font: label.font
                text: label.text
            }
            Text {
                id: label
                width: Math.min(Math.ceil(labelMetrics.advanceWidth) + 1,
                                screen.accessibilitySize || !different.visible ? parent.width
                                                                               : parent.width - different.width - parent.spacing)
                text: line.modelData.label
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: screen.subheadlineSize
                color: RacerPalette.mist
                Accessible.ignored: true
            }
            // At an accessibility text size the badge starts a line of its own.
            Item {
                visible: screen.accessibilitySize && different.visible
                width: parent.width
                height: 1
            }
            Rectangle {
                id: different
                visible: line.modelData.differs
                width: differentText.implicitWidth + 12
                height: differentText.implicitHeight + 2
                radius: height / 2
                color: RacerPalette.gold
                Accessible.ignored: true
                Text {
                    textFormat: Text.PlainText
                    id: differentText
                    anchors.centerIn: parent
                    text: qsTr("Different")
                    font.family: "Quicksand"
                    font.weight: Font.Bold
                    font.pixelSize: screen.captionSize
                    color: RacerPalette.night
                    Accessible.ignored: true
                }
            }
        }
        Repeater {
            model: line.modelData.vehicleLines
            delegate: Text {
                required property string modelData
                width: line.width
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: line.modelData.differs ? Font.Bold : Font.DemiBold
                font.pixelSize: screen.bodySize
                color: RacerPalette.cream
                Accessible.ignored: true
            }
        }
        Text {
            visible: line.modelData.vehicleLines.length === 0
            width: parent.width
            text: line.modelData.value
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: line.modelData.differs ? Font.Bold : Font.DemiBold
            font.pixelSize: line.modelData.differs ? screen.title3Size : screen.bodySize
            color: RacerPalette.cream
            Accessible.ignored: true
        }
    }
}
