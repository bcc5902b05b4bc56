import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// The result screen with its hero button for a sample race (--set outcome=playerWin |
// rivalWin | tie, --set settled=false, --set rollups=true for the roll-up card over the
// gallery's sample roll-ups).
Rectangle {
    id: root
    property string page: "Result"
    property string theme: "street"
    property string outcome: "playerWin"
    property string settled: "true"
    property string seasonStart: "false"   // "true": the win that ends a season
    property string rollups: "false"
    readonly property bool withRollups: rollups === "true" && typeof sampleCollections !== "undefined"
    QtObject {
        id: sampleShell
        property var collections: typeof sampleCollections === "undefined" ? null : sampleCollections
        property var items: null
    }
    readonly property bool win: outcome === "playerWin"
    color: RacerPalette.night

    ScrollView {
        anchors.fill: parent
        anchors.bottomMargin: 100
        contentWidth: availableWidth
        RacerResultView {
            x: 24
            y: 24
            width: parent.width - 48
            presenter.theme: root.theme
            presenter.showsResult: true
            presenter.outcome: root.outcome
            presenter.isSettled: root.settled === "true"
            presenter.trophyAwarded: root.win
            presenter.courseName: "Rocky Ridge"
            presenter.season: 1
            presenter.cup: root.win ? "bronze" : ""
            presenter.cupName: "Bronze Cup"
            presenter.cupLine: "You took my Bronze Cup?! I'll be back with something faster!"
            presenter.explanationStat: root.outcome === "rivalWin" ? "ruggedness" : ""
            presenter.refundUnits: 1600
            presenter.biggerMeterUnits: root.win ? 6400 : -1
            presenter.recordText: "You 3 · Zarov Edur 1 · Ties 0"
            presenter.settleFailed: root.settled !== "true"
            presenter.racerHasSelectedVehicle: true
            presenter.hasSeasonStart: root.seasonStart === "true"
            presenter.hasRollups: root.withRollups
            presenter.raceID: root.withRollups ? sampleRaceID : ""
            shellModel: root.withRollups ? sampleShell : null
            presenter.seasonFinished: 1
            presenter.seasonStarting: 2
            seasonLine: "Fine, you win this season. Next season my machines get faster!"
            presenter.hasRacer: true
            presenter.completedWins: 1
            presenter.style: "rough"
            presenter.line: root.win ? "No way! I'll get you next time!" : root.outcome === "tie" ? "Exactly even? Rematch!" : "Too slow on the rocks!"
            presenter.explanationText: root.win ? "You were faster on the rocky parts." : root.outcome === "tie" ? "Neck and neck all the way!" : "Zarov Edur was faster on the rocky parts."
            presenter.explanationSymbol: "mountain.2.fill"
            presenter.statYou: 48
            presenter.statZero: 71
            presenter.youName: "Street Runner"
            presenter.zeroName: "Zero Basher"
            presenter.youVehicleID: "balanced"
            presenter.zeroVehicleID: "rugged"
            chargeUnits: 6400
            presenter.hasExperience: true
            // Half-way through level 3, then a quarter into level 5 with a new title.
            Component.onCompleted: experience.showSample(
                ({ points: 35,
                   before: { experience: 50, level: 3, label: "Rookie", levelStart: 40, nextLevelAt: 60 },
                   after: { experience: 85, level: 5, label: "Road Racer", levelStart: 80, nextLevelAt: 100 } }),
                root.win ? ({ level: 5, newLabel: "Road Racer" }) : ({}))
        }
    }
    RacerResultHero {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 20
        width: Math.min(parent.width - 48, 520)
        presenter.theme: root.theme
        presenter.showsResult: true
        presenter.belongsToRacer: true
        presenter.isSettled: root.settled === "true"
        presenter.outcome: root.outcome
    }
}
