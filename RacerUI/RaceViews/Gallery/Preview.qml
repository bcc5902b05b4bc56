import QtQuick
import QtQuick.Controls
import RacerUI

// The showdown preview with its hero button for a sample showdown (--set season=2,
// --set vehicle=none, --set readiness=ready | savedRace | needsCharge | needsCoins |
// canBuyVehicle, --set note=saveFailed).
Rectangle {
    id: root
    property string page: "Preview"
    property string theme: "street"
    property string season: "1"
    property string vehicle: "own"
    property string readiness: "ready"
    property string note: ""
    color: RacerPalette.night

    ScrollView {
        anchors.fill: parent
        anchors.bottomMargin: 100
        contentWidth: availableWidth
        RacerPreviewView {
            x: 24
            y: 24
            width: parent.width - 48
            presenter.theme: root.theme
            presenter.hasPreview: true
            presenter.season: Number(root.season)
            presenter.number: 3
            presenter.tier: 2
            presenter.courseName: "Rocky Ridge"
            presenter.courseTitle: Number(root.season) > 1 ? "Rocky Ridge at Sunset" : ""
            presenter.machineName: "Zero Boulder Basher"
            presenter.hasVehicleID: root.vehicle === "own"
            presenter.hasVehicleStatistics: root.vehicle === "own"
            presenter.starterName: "Street Runner"
            presenter.starterPriceUnits: 1600
            presenter.raceNote: root.note
            presenter.courseStyle: "rough"
            presenter.raceLook: Number(root.season) > 1 ? "sunset" : "day"
            presenter.condition: "Bumpy and rocky"
            presenter.hintText: "Rocks ahead! Ruggedness and Handling help here."
            presenter.hintSymbol: "mountain.2.fill"
            presenter.hintStats: ["ruggedness", "handling"]
            presenter.line: "My Boulder Basher eats rocks for breakfast!"
            presenter.turboHint: "Turbo can make Ruggedness even better!"
            presenter.machineBodyID: "rugged"
            presenter.vehicleID: "balanced"
            presenter.vehicleName: "Street Runner"
            presenter.vehicleStats: ({ ruggedness: 48, handling: 62.5 })
            presenter.rivalStats: ({ ruggedness: 71, handling: 55 })
            presenter.hasExperience: true
            presenter.level: 4
            presenter.levelLabel: "Road Racer"
            presenter.experience: 1750
            presenter.nextLevelAt: 3000
            presenter.hasZeroLevel: true
            presenter.zeroLevel: 13
        }
    }
    RacerPreviewHero {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 20
        width: Math.min(parent.width - 48, 520)
        presenter.theme: root.theme
        presenter.readiness: root.readiness
        presenter.starterPriceUnits: 1600
    }
}
