import QtQuick
import QtQuick.Layouts
import RacerUI

// The sticker book: its title, the two tab chips (in a row while the row fits, else stacked)
// and below them the sticker pages or the postcard album. It does not scroll by itself: the
// content area that hosts it does.
ColumnLayout {
    id: book
    // The shell model.
    property var model: null
    readonly property bool compact: RacerEnvironment.compact

    spacing: compact ? 14 : 18

    RacerStickerBookPresenter {
        id: presenter
        collections: book.model ? book.model.collections : null
        compact: book.compact
        accessibilityTextSize: RacerEnvironment.accessibilityTextSize
        offeredWidth: book.width
        tabRowWidth: measuredTabs.implicitWidth
    }

    RacerText {
        objectName: "stickers.title"
        Layout.fillWidth: true
        text: presenter.title
        base: book.compact ? 30 : 38
        font.weight: Font.Black
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // The tab row at its ideal size, measured and never seen.
    Row {
        id: measuredTabs
        Layout.preferredWidth: 0
        Layout.preferredHeight: 0
        visible: false
        spacing: 8
        Repeater {
            model: presenter.tabChips
            RacerChoiceChip {
                required property var modelData
                text: modelData.title; symbol: modelData.symbol; theme: presenter.theme
                selected: modelData.selected; activeFocusOnTab: false
            }
        }
    }

    component TabChip: RacerChoiceChip {
        required property var modelData
        objectName: "stickers.tab." + modelData.id
        text: modelData.title
        symbol: modelData.symbol
        theme: presenter.theme
        selected: modelData.selected
        onClicked: presenter.selectTab(modelData.id)
    }

    Grid {
        columns: presenter.tabsStacked ? 1 : 2
        spacing: 8
        Repeater {
            model: presenter.tabChips
            TabChip {}
        }
    }

    Loader {
        Layout.fillWidth: true
        sourceComponent: presenter.showsPostcards ? album : pages
    }

    Component {
        id: album
        RacerPostcardAlbum { collections: presenter.collections }
    }

    Component {
        id: pages
        ColumnLayout {
            spacing: book.compact ? 14 : 18

            RacerText {
                objectName: "stickers.count"
                Layout.fillWidth: true
                text: presenter.countLine
                font.weight: Font.Bold
                color: RacerPalette.racerMist
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            FlowRow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: presenter.pageChips
                    RacerChoiceChip {
                        required property var modelData
                        objectName: "stickers.page." + modelData.id
                        text: modelData.title
                        symbol: modelData.symbol
                        theme: presenter.theme
                        selected: modelData.selected
                        onClicked: presenter.selectPage(modelData.id)
                    }
                }
            }

            Column {
                id: grid
                Layout.fillWidth: true
                spacing: 12
                readonly property real cellWidth: Math.max(0, (width - 10 * (presenter.columns - 1)) / presenter.columns)
                Repeater {
                    model: presenter.rows
                    Row {
                        id: gridRow
                        required property var modelData
                        spacing: 10
                        Repeater {
                            model: gridRow.modelData.cells
                            StickerCellView { width: grid.cellWidth }
                        }
                        Repeater {
                            model: gridRow.modelData.fillers
                            Item { width: grid.cellWidth; height: 1 }
                        }
                    }
                }
            }
        }
    }

    component StickerCellView: Rectangle {
        id: cellView
        required property var modelData
        readonly property bool earned: modelData.earned === true
        objectName: "sticker." + modelData.id
        height: Math.max(150, content.implicitHeight + 16)
        radius: 18
        color: earned ? RacerPalette.racerNavy : RacerPalette.racerDeepNavy
        border.width: 1
        border.color: RacerPalette.racerSteel
        Accessible.role: Accessible.StaticText
        Accessible.name: modelData.label

        Column {
            id: content
            x: 8
            y: 8
            width: cellView.width - 16
            spacing: 6
            RacerStickerBadge {
                anchors.horizontalCenter: parent.horizontalCenter
                cell: cellView.modelData
                size: book.compact ? 62 : 72
            }
            RacerText {
                width: parent.width
                text: cellView.modelData.title
                base: 14
                font.weight: Font.Black
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: cellView.earned ? RacerPalette.racerCream : RacerPalette.racerMist
                Accessible.ignored: true
            }
            RacerText {
                width: parent.width
                text: cellView.modelData.goal
                base: 12
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: RacerPalette.racerMist
                Accessible.ignored: true
            }
        }
    }
}
