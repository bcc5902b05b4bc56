import QtQuick
import QtQuick.Layouts
import RacerUI

// The race's item chips under "Items work automatically": one per race item the race took,
// with its name, badge and status word; an active chip is outlined in the accent with a
// bright badge and a spark. Nothing here can be pressed. Empty (no heading, no room) when
// no chip is left.
ColumnLayout {
    id: chips
    property var model: null
    property var playback: null
    property bool reducedMotion: false
    readonly property alias presenter: chipsPresenter
    readonly property color ink: RacerPalette.themeInk(chipsPresenter.theme)

    visible: chipsPresenter.count > 0
    spacing: 5

    RacerRaceItemChipsPresenter {
        id: chipsPresenter
        model: chips.model
        items: chips.playback && chips.playback.items ? chips.playback.items : []
        activeItemEffects: chips.playback && chips.playback.activeItemEffects ? chips.playback.activeItemEffects : []
        state: chips.playback ? chips.playback.state : "ready"
        progress: chips.playback ? chips.playback.progress : 0
        countingDown: chips.playback ? chips.playback.isCountingDown : true
        reducedMotion: chips.reducedMotion
    }

    // On a pill of the chips' own night, so the heading reads over any sky.
    Rectangle {
        implicitWidth: heading.implicitWidth + 16
        implicitHeight: heading.implicitHeight + 6
        radius: height / 2
        color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.9)
        RacerText {
            id: heading
            anchors.centerIn: parent
            text: chipsPresenter.heading
            base: 13
            font.weight: Font.Bold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            // By count: a chip keeps its delegate (and its spark) while its words change.
            model: chipsPresenter.count
            delegate: Rectangle {
                id: chip
                required property int index
                property var c: chipsPresenter.chip(index)
                Connections {
                    target: chipsPresenter
                    function onChanged() { chip.c = chipsPresenter.chip(chip.index) }
                }
                objectName: c.identifier || ""
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                // A lone chip keeps a chip's width instead of covering the whole scene.
                Layout.maximumWidth: 300
                Layout.alignment: Qt.AlignTop
                implicitHeight: column.implicitHeight + 16
                radius: 10
                color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.9)
                border.width: c.active ? 2 : 1
                border.color: c.active ? chips.ink : RacerPalette.edge
                Accessible.role: Accessible.StaticText
                Accessible.name: c.accessibilityLabel || ""

                ColumnLayout {
                    id: column
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 8
                    spacing: 3
                    RacerText {
                        id: nameText
                        Layout.fillWidth: true
                        text: chip.c.name || ""
                        textFormat: Text.PlainText
                        base: 14
                        font.weight: Font.Black
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        // Two lines always kept, so the chips of a row line up.
                        Layout.preferredHeight: fontMetrics.lineSpacing * 2
                        FontMetrics { id: fontMetrics; font: nameText.font }
                        Accessible.ignored: true
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 5
                        Item {
                            // Beside the status word's first line.
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 20
                            implicitHeight: 20
                            Loader {
                                anchors.centerIn: parent
                                // A new spark, and a new burst, each time the chip shows one.
                                active: chip.c.spark === true
                                sourceComponent: RacerItemSpark { theme: chipsPresenter.theme }
                            }
                            RacerItemBadge {
                                anchors.fill: parent
                                theme: chipsPresenter.theme
                                itemID: chip.c.itemID || ""
                                size: 20
                                dimmed: chip.c.active !== true
                            }
                        }
                        RacerText {
                            id: statusText
                            Layout.fillWidth: true
                            text: chip.c.status || ""
                            base: 12
                            font.weight: Font.Bold
                            color: chip.c.active ? chips.ink : RacerPalette.mist
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            Layout.preferredHeight: statusMetrics.lineSpacing * 2
                            FontMetrics { id: statusMetrics; font: statusText.font }
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
