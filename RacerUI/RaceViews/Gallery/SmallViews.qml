import QtQuick
import QtQuick.Layouts
import RacerUI

// The small race views side by side.
Rectangle {
    id: root
    property string page: ""
    property string theme: "street"
    color: RacerPalette.night

    Flow {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        ColumnLayout {
            width: 420
            spacing: 16
            RacerSpeechBubble { text: "You'll never catch me on these curves!"; Layout.maximumWidth: 340 }
            RacerSpeechBubble { text: "" }
            RacerCard {
                Layout.fillWidth: true
                RacerVersusBars {
                    Layout.fillWidth: true
                    theme: root.theme; stat: "speed"; you: 62.5; zero: 100
                    youName: "Street Runner"; zeroName: "Zero Thunder Machine"; youVehicleID: "balanced"; zeroVehicleID: "speed"
                }
                RacerVersusBars {
                    Layout.fillWidth: true
                    theme: root.theme; stat: "ruggedness"; you: 0; zero: 130
                    youName: "Pro Rugged"; zeroName: "Zero Rocket"; youVehicleID: "pro-rugged"; zeroVehicleID: "rugged"
                }
            }
            RacerMiniTrack { Layout.fillWidth: true; Layout.preferredHeight: 64; theme: root.theme; vehicleID: "speed"; progress: 0.43; rivalProgress: 0.37 }
            RacerMiniTrack { Layout.fillWidth: true; Layout.preferredHeight: 28; theme: root.theme; vehicleID: "speed"; progress: 1; rivalProgress: 0.2 }
        }
        ColumnLayout {
            spacing: 16
            Row {
                spacing: 16
                RaceVehicleMarker { theme: root.theme; vehicleID: "speed"; size: 48 }
                RaceZeroMarker { size: 48 }
                RaceVehicleMarker { theme: root.theme; vehicleID: "speed"; size: 20 }
                RaceZeroMarker { size: 20 }
                RaceHalfwayMark { width: 26; height: 26; tint: RacerPalette.themeInk(root.theme) }
                RaceZeroVisor { width: 80; height: 80 }
            }
            Row {
                spacing: 16
                RaceVehicleBadge { theme: "street"; vehicleID: "none"; width: 84; height: 60 }
                RaceVehicleBadge { theme: "space"; vehicleID: "none"; width: 84; height: 60 }
                RaceZeroMachineBadge { bodyID: "speed"; width: 40; height: 28 }
                RaceZeroMachineBadge { bodyID: "speed"; width: 72; height: 72 }
            }
            Row {
                spacing: 12
                RacerTrophyArt { style: "clear"; size: 110 }
                RacerTrophyArt { style: "rough"; size: 110; locked: true }
                RacerZeroCupArt { tier: 1; size: 90 }
                RacerZeroCupArt { tier: 2; size: 90 }
                RacerZeroCupArt { tier: 3; size: 90 }
                RacerZeroCupArt { tier: 3; size: 90; won: false }
            }
            Row {
                spacing: 12
                RacerCelebrationBurst { width: 300; height: 260; theme: root.theme; progress: 1 }
                Item {
                    width: 300; height: 260
                    RacerCelebrationBurst { anchors.fill: parent; theme: root.theme; progress: 1 }
                    RacerTrophyArt { anchors.centerIn: parent; style: "mixed"; size: 190 }
                }
            }
        }
    }
}
