import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The choice tiles of one cosmetic slot in rows of 1, 3 or 5 (the last row kept to the
// columns' width by clear fillers). A tile tries its cosmetic on for free (the none tile
// empties the slot) and says whether it is on, owned, a sticker prize or for sale.
ColumnLayout {
    id: grid
    // The looks model.
    property var model: null
    // The choices in order: CosmeticDefinitions, and nothing for the none tile.
    property var items: []
    // The slot's raw value ("paint", "frame", …).
    property string slot: "paint"

    readonly property alias presenter: tilesPresenter
    readonly property color ink: RacerPalette.themeInk(tilesPresenter.theme)

    spacing: 10

    RacerCosmeticTilesPresenter {
        id: tilesPresenter
        model: grid.model
        slot: grid.slot
        items: grid.items
    }

    // By count, so another slot's tiles (a category switch brings them) restyle the tiles
    // already made and only the extra ones are made.
    Repeater {
        model: tilesPresenter.rows.length
        RowLayout {
            id: row
            required property int index
            readonly property var modelData: tilesPresenter.rows[index] || ({tiles: [], fillers: 0})
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10
            Repeater {
                model: row.modelData.tiles.length
                T.AbstractButton {
                    id: tileButton
                    required property int index
                    // The tile's place in the presenter's tiles.
                    readonly property int modelData: row.modelData.tiles[index] ?? -1
                    readonly property var tile: tilesPresenter.tiles[modelData] || ({})
                    objectName: tile.identifier || ""
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    focusPolicy: Qt.StrongFocus
                    padding: 8
                    implicitHeight: Math.max(118, content.implicitHeight + topPadding + bottomPadding)
                    Accessible.role: Accessible.Button
                    Accessible.name: tile.label || ""
                    Accessible.selected: tile.triedOn === true
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: tilesPresenter.tap(modelData)

                    background: Rectangle {
                        radius: 16
                        color: tileButton.tile.triedOn ? RacerPalette.raised : RacerPalette.night
                        border.width: tileButton.tile.outline === "triedOn" ? 3 : 1
                        border.color: tileButton.tile.outline === "triedOn" ? grid.ink
                                    : tileButton.tile.outline === "equipped" ? Qt.rgba(grid.ink.r, grid.ink.g, grid.ink.b, 0.5)
                                    : RacerPalette.edge
                    }
                    RacerFocusRing { target: tileButton; cornerRadius: 16 }
                    contentItem: Item {
                        implicitHeight: content.implicitHeight
                        ColumnLayout {
                            id: content
                            anchors.centerIn: parent
                            width: parent.width
                            spacing: 6
                            RacerCosmeticSwatch {
                                Layout.alignment: Qt.AlignHCenter
                                theme: tilesPresenter.theme
                                cosmetic: tileButton.tile.item
                                size: 46
                            }
                            RacerText {
                                Layout.fillWidth: true
                                text: tileButton.tile.name || ""
                                textFormat: Text.PlainText
                                base: 15
                                font.weight: Font.Bold
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                Accessible.ignored: true
                            }
                            RacerText {
                                visible: !tileButton.tile.showsPrice
                                Layout.fillWidth: true
                                text: tileButton.tile.status || ""
                                base: 13
                                font.weight: Font.Black
                                horizontalAlignment: Text.AlignHCenter
                                color: tileButton.tile.statusInTheme ? grid.ink : RacerPalette.mist
                                Accessible.ignored: true
                            }
                            RacerPriceTag {
                                visible: tileButton.tile.showsPrice === true
                                Layout.alignment: Qt.AlignHCenter
                                amount: tileButton.tile.priceText || ""
                                sparkles: tileButton.tile.sparkles || 1
                            }
                        }
                    }
                }
            }
            Repeater {
                model: row.modelData.fillers
                Item {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 1
                    Layout.maximumHeight: 1
                }
            }
        }
    }
}
