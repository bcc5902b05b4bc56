import QtQuick
import QtQuick.Layouts
import RacerUI

// The focused vehicle against Zarov Edur's machine for the next showdown: the two pictures,
// each strength as a pair of bars (the child's in the edition accent, his in rival violet),
// both racers' levels, the course's advice and, when it applies, a word about Turbo.
ColumnLayout {
    id: card
    // The presenter's tape.
    property var tape: ({})
    property string theme: "street"
    property color ink: RacerPalette.cream

    readonly property real pictureSize: tape.pictureSize || 124
    readonly property real columnMaximum: tape.columnMaximum || 0
    // The two pictures' sides and the two level chips, the child's first.
    readonly property var sides: [
        { rival: false, name: tape.vehicleName || "", tint: ink },
        { rival: true, name: tape.machineName || "", tint: RacerPalette.violet }
    ]
    readonly property var levelChips: [
        { text: tape.childLevel || "", fill: ink, words: RacerPalette.night },
        { text: tape.zeroLevel || "", fill: RacerPalette.violet, words: RacerPalette.cream }
    ]

    spacing: 16

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        RacerText {
            objectName: "garage.tape"
            text: "Tale of the tape"
            base: card.tape.titleSize || 26
            font.weight: Font.ExtraBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RacerText {
            objectName: "garage.tape.matchup"
            Layout.fillWidth: true
            text: card.tape.matchup || ""
            base: 16
            font.weight: Font.Bold
            color: RacerPalette.mist
            wrapMode: Text.WordWrap
        }
    }

    // The two pictures, each over its side's label.
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Accessible.ignored: true
        // By count, so a new tape (each focus change brings one) keeps the pictures in place.
        Repeater {
            model: card.sides.length
            delegate: ColumnLayout {
                required property int index
                readonly property var modelData: card.sides[index]
                Layout.fillWidth: true
                Layout.maximumWidth: card.columnMaximum > 0 ? card.columnMaximum : Number.POSITIVE_INFINITY
                Layout.alignment: Qt.AlignTop
                spacing: 8
                Item {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: card.pictureSize
                    Layout.preferredHeight: card.pictureSize
                    RacerLookVehicleArt {
                        id: tapeLook
                        anchors.fill: parent
                        visible: !modelData.rival
                        theme: card.theme
                        vehicleID: card.tape.vehicleID || "balanced"
                        look: card.tape.look
                        thumbnail: true
                        motion: true
                    }
                    RaceZeroMachineBadge {
                        anchors.fill: parent
                        visible: modelData.rival
                        bodyID: card.tape.machineBodyID || "balanced"
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    spacing: 6
                    Rectangle { implicitWidth: 18; implicitHeight: 8; radius: 4; color: modelData.tint }
                    RacerText {
                        Layout.maximumWidth: parent.parent.width - 24
                        text: modelData.name
                        base: 14
                        font.weight: Font.Bold
                        color: RacerPalette.mist
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }

    // The strengths, then the experience.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12
        // By count, so a new reading restyles the rows in place.
        Repeater {
            model: (card.tape.rows || []).length
            delegate: ColumnLayout {
                required property int index
                readonly property var modelData: card.tape.rows[index] || ({})
                objectName: "garage.tape.row." + modelData.key
                Layout.fillWidth: true
                spacing: 5
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibilityLabel
                RowLayout {
                    spacing: 8
                    RacerSymbol {
                        Layout.preferredWidth: Math.max(22, implicitWidth)
                        name: modelData.symbol
                        pointSize: rowName.font.pixelSize
                        color: card.ink
                        Accessible.ignored: true
                    }
                    RacerText {
                        id: rowName
                        text: modelData.name
                        base: 16
                        font.weight: Font.Bold
                        Accessible.ignored: true
                    }
                    RacerSymbol {
                        objectName: "garage.tape.star"
                        visible: modelData.star === true
                        name: "star.fill"
                        pointSize: 12
                        color: card.ink
                        Accessible.ignored: true
                    }
                }
                RacerStatBar { Layout.fillWidth: true; Layout.preferredHeight: 12; value: modelData.player; tint: card.ink }
                RacerStatBar { Layout.fillWidth: true; Layout.preferredHeight: 12; value: modelData.rival; tint: RacerPalette.violet }
            }
        }
        ColumnLayout {
            id: experience
            objectName: "garage.tape.experience"
            Layout.fillWidth: true
            visible: card.tape.hasExperience === true
            spacing: 5
            Accessible.role: Accessible.StaticText
            Accessible.name: card.tape.experienceLabel || ""
            // The title beside the chips when they fit, else above them.
            // Taken after the layout pass that changed the width.
            readonly property bool fitsBeside: RacerKit.firstThatFits(width, [experienceTitle.implicitWidth + 4 + chips.implicitWidth,
                                                                              Math.max(experienceTitle.implicitWidth, chips.implicitWidth)]) === 0
            property bool chipsBeside: true
            function arrange() { chipsBeside = fitsBeside }
            onFitsBesideChanged: Qt.callLater(arrange)
            Component.onCompleted: arrange()
            GridLayout {
                Layout.fillWidth: true
                columns: experience.chipsBeside ? 3 : 1
                columnSpacing: 8
                rowSpacing: 5
                RowLayout {
                    id: experienceTitle
                    spacing: 8
                    RacerSymbol {
                        Layout.preferredWidth: Math.max(22, implicitWidth)
                        name: "star.circle.fill"
                        pointSize: experienceWord.font.pixelSize
                        color: card.ink
                        Accessible.ignored: true
                    }
                    RacerText { id: experienceWord; text: "Experience"; base: 16; font.weight: Font.Bold; Accessible.ignored: true }
                }
                Item { Layout.fillWidth: true; visible: experience.chipsBeside }
                RowLayout {
                    id: chips
                    objectName: "garage.tape.chips"
                    spacing: 6
                    Repeater {
                        model: card.levelChips.length
                        delegate: Rectangle {
                            required property int index
                            readonly property var modelData: card.levelChips[index]
                            implicitWidth: chipText.implicitWidth + 18
                            implicitHeight: Math.max(24, chipText.implicitHeight)
                            radius: height / 2
                            color: modelData.fill
                            RacerText {
                                id: chipText
                                anchors.centerIn: parent
                                text: modelData.text
                                base: 14
                                maxScale: 1.4
                                font.weight: Font.ExtraBold
                                color: modelData.words
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
            RacerStatBar { Layout.fillWidth: true; Layout.preferredHeight: 12; value: card.tape.childStrength || 0; tint: card.ink }
            RacerStatBar { Layout.fillWidth: true; Layout.preferredHeight: 12; value: card.tape.zeroStrength || 0; tint: RacerPalette.violet }
        }
    }

    RowLayout {
        objectName: "garage.hint"
        Layout.fillWidth: true
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: card.tape.hint || ""
        property string text: card.tape.hint || ""
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            name: card.tape.hintSymbol || ""
            pointSize: hintText.font.pixelSize
            color: card.ink
            Accessible.ignored: true
        }
        RacerText {
            id: hintText
            Layout.fillWidth: true
            text: card.tape.hint || ""
            base: card.tape.hintSize || 20
            font.weight: Font.ExtraBold
            color: card.ink
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
    RowLayout {
        objectName: "garage.turboHint"
        Layout.fillWidth: true
        visible: (card.tape.turboHint || "") !== ""
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: card.tape.turboHint || ""
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            name: "bolt.fill"
            pointSize: turboText.font.pixelSize
            color: RacerPalette.gold
            Accessible.ignored: true
        }
        RacerText {
            id: turboText
            Layout.fillWidth: true
            text: card.tape.turboHint || ""
            base: card.tape.turboHintSize || 18
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
