import QtQuick
import QtQuick.Layouts
import RacerUI

// How far the racer's coins are from what they save for: the next Turbo level of the goal
// vehicle or the goal vehicle itself, else a button to the garage to pick a goal; nothing
// without a racer. `chipID` is the identifier of the chip's text.
Item {
    id: goal
    property QtObject model: null   // the home model
    property string chipID: "home.goal"
    readonly property var look: presenter.look

    implicitWidth: look.kind === "pickGoal" ? pick.implicitWidth : (look.kind === "none" ? 0 : chip.implicitWidth)
    implicitHeight: look.kind === "pickGoal" ? pick.implicitHeight : (look.kind === "none" ? 0 : chip.implicitHeight)

    RacerGoalChipPresenter {
        id: presenter
        model: goal.model
        chipID: goal.chipID
    }

    RacerChip {
        id: chip
        visible: goal.look.kind === "turbo" || goal.look.kind === "vehicle"
        width: Math.min(implicitWidth, goal.width)
        tint: RacerPalette.cream
        horizontalPadding: 14
        RacerSymbol {
            visible: goal.look.kind === "turbo"
            name: "bolt.fill"
            pointSize: chip.fontSize
            color: RacerPalette.gold
            Layout.alignment: Qt.AlignVCenter
            Accessible.ignored: true
        }
        RacerCoin {
            size: 20
            implicitWidth: 20
            implicitHeight: 20
            Layout.alignment: Qt.AlignVCenter
            Accessible.ignored: true
        }
        RacerText {
            objectName: goal.look.kind === "turbo" || goal.look.kind === "vehicle" ? goal.look.identifier : ""
            Layout.fillWidth: true
            text: goal.look.text ?? ""
            base: 15
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    RacerQuietButton {
        id: pick
        objectName: goal.look.kind === "pickGoal" ? goal.look.identifier : ""
        visible: goal.look.kind === "pickGoal"
        text: goal.look.text ?? ""
        symbol: "target"
        onClicked: presenter.chooseGoal()
    }
}
