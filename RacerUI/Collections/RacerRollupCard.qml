import QtQuick
import QtQuick.Layouts
import RacerUI

// The roll-ups a race reached, one row each: ten small trophies in a line slide together,
// shrink and fade while one trophy of the next place value grows in their place, and the
// sentence fades in. They gather once, 1.2 s after the card first shows (a plain fade after
// 0.8 s with reduced motion), and the first sentence is announced then; never again for this
// card. No background of its own: the result screen places it.
ColumnLayout {
    id: card
    property var collections: null
    property string raceID: ""
    property bool reducedMotion: false
    readonly property bool compact: RacerEnvironment.compact
    // Turns true once; `mergeProgress` carries it from 0 to 1 in the card's one animation.
    property bool merged: false
    property real mergeProgress: 0
    readonly property alias rows: presenter.rows
    readonly property var springing: RacerKit.spring(0.7, 0.75)

    spacing: 16

    RacerRollupCardPresenter {
        id: presenter
        collections: card.collections
        raceID: card.raceID
    }

    function begin() {
        if (merged || !visible || presenter.rows.length === 0 || delay.running)
            return
        delay.interval = reducedMotion ? 800 : 1200
        delay.start()
    }
    onVisibleChanged: begin()
    Component.onCompleted: begin()
    Connections {
        target: presenter
        function onRowsChanged() { card.begin() }
    }

    Timer {
        id: delay
        objectName: "result.rollup.timer"
        onTriggered: {
            if (card.merged)
                return
            card.merged = true
            if (card.reducedMotion)
                calmMerge.start()
            else
                springMerge.start()
            Announcer.announce(presenter.announcement)
        }
    }
    NumberAnimation {
        id: calmMerge
        target: card
        property: "mergeProgress"
        to: 1
        duration: 600
        easing.type: Easing.InOutQuad
    }
    SpringAnimation {
        id: springMerge
        target: card
        property: "mergeProgress"
        to: 1
        spring: card.springing.spring
        damping: card.springing.damping
        epsilon: 0.002
    }

    Repeater {
        model: presenter.rows
        delegate: ColumnLayout {
            id: row
            required property var modelData
            readonly property bool isCup: modelData.shelf === "cup"
            readonly property var before: RacerRollupRules.scene(modelData.value, scene.width, scene.height, card.compact,
                                                                 false, card.reducedMotion)
            readonly property var after: RacerRollupRules.scene(modelData.value, scene.width, scene.height, card.compact,
                                                                true, card.reducedMotion)
            function mix(key) { return before[key] + (after[key] - before[key]) * card.mergeProgress }

            Layout.fillWidth: true
            spacing: 10
            objectName: "result.rollup"
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.text

            Component {
                id: rowArt
                Item {
                    property real size: 0
                    RacerTrophyArt {
                        visible: !row.isCup
                        anchors.centerIn: parent
                        style: row.modelData.courseStyle || "mixed"
                        size: parent.size
                    }
                    RacerCupArt {
                        visible: row.isCup
                        anchors.centerIn: parent
                        kind: row.modelData.cupKind || "top"
                        season: row.modelData.cupSeason || 1
                        theme: presenter.theme
                        named: presenter.named
                        won: true
                        size: parent.size
                    }
                }
            }

            Item {
                id: scene
                Layout.fillWidth: true
                Layout.preferredHeight: RacerRollupRules.sceneHeight(card.compact)
                Accessible.ignored: true

                Repeater {
                    model: 10
                    RacerRollupTrophy {
                        required property int index
                        anchors.centerIn: parent
                        width: row.before.smallSize
                        place: row.before.smallPlace
                        value: row.before.smallValue
                        art: rowArt
                        opacity: row.mix("smallOpacity")
                        scale: row.mix("smallScale")
                        transform: Translate {
                            x: row.before.offsets[index] + (row.after.offsets[index] - row.before.offsets[index]) * card.mergeProgress
                        }
                    }
                }
                RacerRollupTrophy {
                    anchors.centerIn: parent
                    width: row.before.bigSize
                    place: row.before.bigPlace
                    value: row.before.bigValue
                    art: rowArt
                    opacity: row.mix("bigOpacity")
                    scale: row.mix("bigScale")
                }
            }

            RacerText {
                Layout.fillWidth: true
                text: row.modelData.text
                base: RacerRollupRules.textBase(card.compact)
                font.weight: Font.ExtraBold
                color: RacerPalette.themeInk(presenter.theme)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                opacity: row.mix("textOpacity")
                Accessible.ignored: true
            }
        }
    }
}
