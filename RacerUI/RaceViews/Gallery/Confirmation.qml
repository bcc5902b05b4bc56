import QtQuick
import RacerUI

// The race confirmation sheet over a dim screen with a sample review (--set mode=current |
// changed | retry | busy | error, --set items=none).
Rectangle {
    id: root
    property string page: "Confirmation"
    property string theme: "street"
    property string mode: "current"
    property string items: "two"
    color: RacerPalette.night

    RacerRaceConfirmation {
        id: sheet
        anchors.centerIn: parent
        width: Math.min(620, root.width - 40)
        height: Math.min(760, root.height - 40)
        presenter.theme: root.theme
        presenter.current: root.mode === "current" || root.mode === "retry" || root.mode === "error"
        presenter.busy: root.mode === "busy"
        presenter.attemptedStart: root.mode === "retry" || root.mode === "error"
        presenter.raceNote: root.mode === "retry" ? "saveFailed" : ""
        presenter.error: root.mode === "error" ? "The race could not start. Try again in a moment." : ""
        presenter.season: 1
        presenter.number: 3
        presenter.showdownsPerSeason: 12
        presenter.courseTitle: ""
        presenter.courseName: "Rocky Ridge Run"
        presenter.hintText: "Rocks ahead! Ruggedness and Handling help here."
        presenter.hintSymbol: "mountain.2.fill"
        presenter.hintStats: ["ruggedness", "handling"]
        presenter.vehicleID: "pro-rugged"
        presenter.vehicleName: "Pro Rugged"
        presenter.playerLevel: 4
        presenter.vehicleStats: ({ ruggedness: 72.46, handling: 61.0 })
        presenter.machineName: "Zero Boulder Basher"
        presenter.machineBodyID: "rugged"
        presenter.zeroLevel: 5
        presenter.rivalStats: ({ ruggedness: 68.5, handling: 55.2 })
        presenter.items: root.items === "none" ? [] : ["booster", "mystery-box"]
        presenter.itemNames: ({ booster: "Booster" })
    }
}
