import QtQuick
import QtQuick.Layouts
import RacerUI

// One strength compared: its name, then the racer's bar above the rival's, on one scale.
// A screen reader hears the whole comparison as one sentence.
ColumnLayout {
    id: bars
    property string theme: "street"
    property string stat: "speed"
    property real you: 0
    property real zero: 0
    property string youName: ""
    property string zeroName: ""
    property string youVehicleID: ""
    property string zeroVehicleID: ""

    // Both names share one frame, so both bars have one width and one scale: at least 104
    // wide, and as wide as the longer name up to two fifths of the stack before it is shortened.
    readonly property real nameWidth: Math.max(104, Math.min(Math.ceil(Math.max(youMeasure.implicitWidth,
                                                                                zeroMeasure.implicitWidth)),
                                                             Math.floor(width * 0.4)))

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: RaceViewRules.versusLabel(stat, you, zero, youName, zeroName, youVehicleID, zeroVehicleID)

    RowLayout {
        spacing: 6
        RacerSymbol {
            name: RaceViewRules.statSymbol(bars.stat)
            pointSize: statName.font.pixelSize
            color: RacerPalette.cream
            Accessible.ignored: true
        }
        RacerText {
            id: statName
            text: RaceViewRules.statName(bars.stat)
            base: 16
            font.weight: Font.Bold
            Accessible.ignored: true
        }
    }
    Repeater {
        model: [
            { name: bars.youName, value: bars.you, tint: RacerPalette.themeInk(bars.theme) },
            { name: bars.zeroName, value: bars.zero, tint: RacerPalette.violet }
        ]
        RowLayout {
            required property var modelData
            Layout.fillWidth: true
            spacing: 10
            RacerText {
                text: modelData.name
                base: 13
                font.weight: Font.Bold
                color: RacerPalette.mist
                maximumLineCount: 1
                elide: Text.ElideRight
                Layout.preferredWidth: bars.nameWidth
                Layout.maximumWidth: bars.nameWidth
                Accessible.ignored: true
            }
            RacerStatBar {
                Layout.fillWidth: true
                value: modelData.value
                tint: modelData.tint
                Layout.preferredHeight: 12
            }
        }
    }

    RacerText { id: youMeasure; visible: false; text: bars.youName; base: 13; font.weight: Font.Bold }
    RacerText { id: zeroMeasure; visible: false; text: bars.zeroName; base: 13; font.weight: Font.Bold }
}
