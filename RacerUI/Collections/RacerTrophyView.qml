import QtQuick
import QtQuick.Layouts
import RacerUI

// The trophy room: the racer's course trophies with the head-to-head record, Zarov Edur's cups
// and the season cups, a shelf per course style and the newest races. Every word comes from
// the presenter; the new trophy's slot glows each time the room comes on screen.
ColumnLayout {
    id: view
    property CollectionsModel model: null
    readonly property bool compact: RacerEnvironment.compact
    // True while the trophy just won is highlighted; set only when the room comes on screen.
    property bool glow: false
    readonly property color ink: RacerPalette.themeInk(presenter.theme)
    readonly property bool hasCabinet: presenter.cabinet !== undefined && presenter.cabinet !== null

    function colourOf(name) {
        switch (name) {
        case "ink": return view.ink
        case "mist": return RacerPalette.mist
        case "violet": return RacerPalette.violet
        default: return RacerPalette.cream
        }
    }

    function appear() {
        glowPulse.stop()
        const start = presenter.glowStart(RacerEnvironment.systemReducedMotion)
        if (start.pulse) {
            view.glow = false
            glowPulse.start()
        } else {
            view.glow = start.glow
        }
    }

    objectName: "trophies.view"
    spacing: compact ? 16 : 22
    Component.onCompleted: appear()
    onVisibleChanged: if (visible) appear()

    RacerTrophyRoomPresenter { id: presenter; model: view.model }

    // Three 0.9 s pulses, each out and back, that end on.
    property real glowLevel: glow ? 1 : 0
    SequentialAnimation {
        id: glowPulse
        PropertyAction { target: view; property: "glow"; value: true }
        SequentialAnimation {
            loops: 3
            NumberAnimation { target: view; property: "glowLevel"; from: 0; to: 1; duration: 900; easing.type: Easing.InOutQuad }
            NumberAnimation { target: view; property: "glowLevel"; from: 1; to: 0; duration: 900; easing.type: Easing.InOutQuad }
        }
        NumberAnimation { target: view; property: "glowLevel"; from: 0; to: 1; duration: 900; easing.type: Easing.InOutQuad }
    }

    RacerScreenHeading {
        Layout.fillWidth: true
        title: "Trophy cabinet"
        subtitle: "Every trophy you win from Zarov Edur stays here. Ten trophies make a 10× trophy!"
        headingID: "trophies.title"
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 14
        RacerSymbol {
            name: "trophy.fill"
            pointSize: 40
            color: RacerPalette.gold
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RacerText {
                objectName: "trophies.count"
                Layout.fillWidth: true
                text: presenter.countText
                base: view.compact ? 30 : 36
                font.weight: Font.ExtraBold
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RacerText {
                objectName: "trophies.record"
                Layout.fillWidth: true
                visible: text !== ""
                text: presenter.recordLine
                base: 16
                font.weight: Font.Bold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    RacerCard {
        id: cupsCard
        RacerText {
            Layout.fillWidth: true
            text: "Zero's cups"
            base: view.compact ? 22 : 26
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Repeater {
            model: presenter.cupRows
            delegate: ColumnLayout {
                id: cupRow
                required property var modelData
                objectName: modelData.identifier
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibilityLabel
                Accessible.description: modelData.accessibilityValue
                RowLayout {
                    Layout.fillWidth: true
                    RacerText {
                        Layout.fillWidth: true
                        text: cupRow.modelData.title
                        base: view.compact ? 17 : 19
                        font.weight: Font.ExtraBold
                        color: view.colourOf(cupRow.modelData.titleColour)
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                    RacerText {
                        Layout.leftMargin: 4
                        Layout.maximumWidth: cupRow.width / 2
                        text: cupRow.modelData.countText
                        base: 15
                        font.weight: Font.Bold
                        color: view.colourOf(cupRow.modelData.countColour)
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
                RacerPlaceValueRows {
                    Layout.fillWidth: true
                    count: cupRow.modelData.count
                    maximumWidth: view.compact ? 40 : 46
                    art: Component {
                        RacerCupArt {
                            property bool locked: false
                            kind: cupRow.modelData.kind
                            season: cupRow.modelData.season
                            theme: presenter.theme
                            named: presenter.namedTopCups
                            won: !locked
                        }
                    }
                }
            }
        }
        RacerText {
            objectName: "trophies.seasonCups"
            Layout.fillWidth: true
            Layout.topMargin: 4
            text: "Season cups"
            base: view.compact ? 18 : 20
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RacerAdaptiveGrid {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            minimum: view.compact ? 92 : 112
            spacing: 10
            Repeater {
                model: presenter.seasonTiles
                delegate: ColumnLayout {
                    id: tile
                    required property var modelData
                    objectName: modelData.identifier
                    spacing: 4
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.accessibilityLabel
                    Accessible.description: modelData.accessibilityValue
                    Item {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: cup.implicitWidth
                        implicitHeight: cup.implicitHeight
                        RacerCupArt {
                            id: cup
                            kind: "top"
                            season: tile.modelData.season
                            theme: presenter.theme
                            named: presenter.namedTopCups
                            won: tile.modelData.won
                            size: view.compact ? 64 : 80
                        }
                        RacerSymbol {
                            visible: !tile.modelData.won
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            name: "lock.fill"
                            pointSize: 13
                            color: RacerPalette.mist
                        }
                    }
                    RacerText {
                        Layout.fillWidth: true
                        text: tile.modelData.name
                        base: 14
                        font.weight: Font.ExtraBold
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                    RacerText {
                        Layout.fillWidth: true
                        text: tile.modelData.status
                        base: 12
                        font.weight: Font.Bold
                        color: view.colourOf(tile.modelData.statusColour)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    Component {
        id: shelfCard
        Item {
            id: card
            required property var modelData
            objectName: "trophies.shelf." + modelData.style
            // In the compact stack: centred, as wide as the stack.
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            implicitWidth: shelfStack.implicitWidth + 2 * inset
            implicitHeight: shelfStack.implicitHeight + 2 * inset
            readonly property real inset: view.compact ? 14 : 18
            // The back: the racer's cabinet look, else plain navy.
            Rectangle {
                anchors.fill: parent
                radius: 22
                color: RacerPalette.racerNavy
                visible: !view.hasCabinet
            }
            RacerCabinetWall {
                anchors.fill: parent
                visible: view.hasCabinet
                item: presenter.cabinet
                cornerRadius: 22
            }
            ColumnLayout {
                id: shelfStack
                anchors.fill: parent
                anchors.margins: card.inset
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    RacerText {
                        Layout.fillWidth: true
                        text: card.modelData.name
                        base: view.compact ? 20 : 22
                        font.weight: Font.ExtraBold
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    RacerText {
                        text: card.modelData.winsText
                        base: 15
                        font.weight: Font.Bold
                        color: RacerPalette.mist
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Repeater {
                    model: card.modelData.slots
                    delegate: ColumnLayout {
                        id: slotCard
                        required property var modelData
                        readonly property bool glows: view.glow && modelData.courseID === presenter.newTrophyCourse
                        objectName: modelData.identifier
                        Layout.fillWidth: true
                        spacing: 6
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.accessibilityLabel
                        Accessible.description: modelData.accessibilityValue
                        RowLayout {
                            Layout.fillWidth: true
                            RacerText {
                                Layout.fillWidth: true
                                text: slotCard.modelData.tierText
                                base: 14
                                font.weight: Font.Bold
                                color: RacerPalette.mist
                                Accessible.ignored: true
                            }
                            RacerText {
                                visible: text !== ""
                                text: slotCard.modelData.winsText
                                base: 14
                                font.weight: Font.Black
                                color: view.ink
                                Accessible.ignored: true
                            }
                        }
                        // The trophy rows, and behind them their glow while this slot's
                        // trophy is the one just won.
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: trophyRows.implicitHeight
                            implicitWidth: trophyRows.implicitWidth
                            RacerSoftShadow {
                                objectName: "trophies.glow"
                                visible: slotCard.glows
                                opacity: 0.9 * view.glowLevel
                                // As wide as the trophies drawn (the rows' layout spans the card).
                                shapeWidth: trophyRows.children.length > 0
                                            ? Math.min(trophyRows.children[0].childrenRect.width, trophyRows.width)
                                            : trophyRows.width
                                shapeHeight: trophyRows.height
                                cornerRadius: 12
                                blurRadius: 12
                                color: RacerPalette.racerGold
                                x: -margin
                                y: -margin
                                width: implicitWidth
                                height: implicitHeight
                            }
                            RacerPlaceValueRows {
                                id: trophyRows
                                width: parent.width
                                height: implicitHeight
                                count: slotCard.modelData.wins
                                maximumWidth: view.compact ? 34 : 40
                                art: Component {
                                    RacerTrophyArt {
                                        style: card.modelData.style
                                    }
                                }
                            }
                        }
                        RacerCabinetShelf {
                            Layout.fillWidth: true
                            item: presenter.cabinet
                        }
                    }
                }
            }
        }
    }

    RacerShelfColumns {
        visible: !view.compact
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        spacing: 16
        Repeater {
            model: view.compact ? [] : presenter.shelves
            delegate: shelfCard
        }
    }
    ColumnLayout {
        visible: view.compact
        Layout.fillWidth: true
        spacing: 16
        Repeater {
            model: view.compact ? presenter.shelves : []
            delegate: shelfCard
        }
    }

    RacerCard {
        RacerText {
            objectName: "trophies.recent"
            Layout.fillWidth: true
            text: "Recent races vs. Zarov Edur"
            base: view.compact ? 20 : 22
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RacerText {
            objectName: "trophies.noRaces"
            visible: presenter.showsNoRaces
            Layout.fillWidth: true
            text: "Your races will show up here."
            base: 16
            font.weight: Font.DemiBold
            color: RacerPalette.mist
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: presenter.races
            delegate: RowLayout {
                id: raceRow
                required property var modelData
                objectName: "trophies.race"
                Layout.fillWidth: true
                spacing: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.courseName + ", " + modelData.dateText + ", " + modelData.outcomeText
                Item {
                    implicitWidth: 28
                    implicitHeight: symbol.implicitHeight
                    RacerSymbol {
                        id: symbol
                        anchors.centerIn: parent
                        name: raceRow.modelData.symbol
                        pointSize: 20
                        color: view.colourOf(raceRow.modelData.colour)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RacerText {
                        Layout.fillWidth: true
                        text: raceRow.modelData.courseName
                        base: 17
                        font.weight: Font.ExtraBold
                        elide: Text.ElideRight
                    }
                    RacerText {
                        Layout.fillWidth: true
                        text: raceRow.modelData.dateText
                        base: 14
                        font.weight: Font.DemiBold
                        color: RacerPalette.mist
                    }
                }
                RacerText {
                    text: raceRow.modelData.outcomeText
                    base: 16
                    font.weight: Font.ExtraBold
                    color: view.colourOf(raceRow.modelData.colour)
                }
            }
        }
    }
}
