import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import RacerUI

Window {
    id: window
    visible: true
    height: content.implicitHeight + 40
    color: RacerPalette.night
    title: "Kit gallery"
    property var themes: ["street", "space"]

    RowLayout {
        id: content
        x: 20
        y: 20
        width: window.width - 40
        spacing: 24

        Repeater {
            model: window.themes
            delegate: ColumnLayout {
                id: column
                required property string modelData
                readonly property string theme: modelData
                Layout.preferredWidth: (content.width - content.spacing * (window.themes.length - 1)) / window.themes.length
                Layout.maximumWidth: Layout.preferredWidth
                Layout.alignment: Qt.AlignTop
                spacing: 14

                RacerScreenHeading {
                    Layout.fillWidth: true
                    title: column.theme === "street" ? "Street garage" : "Space hangar"
                    subtitle: "Pick a look, then race when your " + RacerKit.meterWord(column.theme) + " is full."
                    headingID: "gallery.heading"
                }
                RacerResourceStrip {
                    Layout.fillWidth: true
                    strip: RacerResourceStripModel {
                        theme: column.theme
                        hasProfile: true
                        availablePointsUnits: 16 * 1234 + 8
                        chargeUnits: 2600
                        completedWins: 1
                    }
                }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Item {
                        implicitWidth: 220
                        implicitHeight: narrowStrip.implicitHeight
                        RacerResourceStrip {
                            id: narrowStrip
                            width: 220
                            strip: RacerResourceStripModel { theme: column.theme }
                        }
                    }
                    RacerCard {
                        implicitWidth: 240
                        Text { textFormat: Text.PlainText; text: "A card"; color: RacerPalette.cream; font.family: "Quicksand"; font.pixelSize: 17; font.bold: true }
                        Text { textFormat: Text.PlainText; text: "Left-aligned, full width."; color: RacerPalette.mist; font.family: "Quicksand"; font.pixelSize: 15 }
                    }
                }
                RacerHeroButton { text: "Race!"; symbol: "flag.checkered"; Layout.fillWidth: true }
                RacerHeroButton { text: "Race! (not yet)"; enabled: false; Layout.fillWidth: true }
                RacerHeroButton { text: "A very long hero label that has to shrink before it is cut"; Layout.fillWidth: true }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    RacerSecondaryButton { text: "Try again"; symbol: "arrow.clockwise" }
                    RacerSecondaryButton { text: "Fill"; fill: true }
                    RacerCircleButton { symbol: "gearshape.fill"; Accessible.name: "Settings" }
                    RacerCircleButton { symbol: "pause.fill"; enabled: false; Accessible.name: "Pause" }
                }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    RacerQuietButton { text: "Not now" }
                    RacerQuietButton { text: "Disabled"; enabled: false }
                    RacerActionButton { text: "Continue"; primary: true }
                    RacerActionButton { text: "Back" }
                }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: ["Easy", "Medium", "Hard", "Addition", "Subtraction", "Multiplication"]
                        delegate: RacerChoiceChip {
                            required property string modelData
                            required property int index
                            text: modelData
                            theme: column.theme
                            selected: index === 1 || index === 4
                        }
                    }
                }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    RacerChip { symbol: "flame.fill"; text: "3 in a row"; tint: RacerPalette.themeInk(column.theme) }
                    Item {
                        implicitWidth: 220
                        implicitHeight: longChip.implicitHeight
                        RacerChip {
                            id: longChip
                            width: 220
                            symbol: "star.fill"
                            text: "A chip whose text is long enough to wrap onto a second line"
                        }
                    }
                    RacerCoin { size: 10 }
                    RacerCoin { size: 30 }
                    RacerCoin { size: 40 }
                }
                RacerMeter { Layout.fillWidth: true; theme: column.theme; units: 0; full: 1600 }
                RacerMeter { Layout.fillWidth: true; theme: column.theme; units: 1; full: 6400 }
                RacerMeter { Layout.fillWidth: true; theme: column.theme; units: 3208; full: 6400; reducedMotion: true }
                RacerMeter { Layout.fillWidth: true; theme: column.theme; units: 7000; full: 6400 }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: ["avatar-1", "avatar-2", "avatar-3", "avatar-4", "avatar-5", "avatar-6", "avatar-7",
                                "avatar-8", "star", "moon", "bolt", "planet", "flag", "heart", "dragon"]
                        delegate: RacerAvatarGlyph {
                            required property string modelData
                            avatarID: modelData
                            size: 30
                            theme: column.theme
                        }
                    }
                }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    RacerVehicleArt { theme: column.theme; artHeight: 72 }
                    RacerVehicleArt { theme: column.theme; vehicleID: "rugged"; artHeight: 72; thumbnail: true }
                    RacerVehicleArt { theme: column.theme; vehicleID: "pro-handling"; artHeight: 72 }
                    RacerVehicleArt { theme: column.theme; vehicleID: "speed"; artHeight: 48 }
                }
                RacerCourseBanner {
                    Layout.fillWidth: true
                    theme: column.theme
                    courseStyle: "rough"
                    look: column.theme === "street" ? "night" : "nebula"
                    subtitle: "RACE 4 · ROUGH ROAD"
                    title: column.theme === "street" ? "Gravel Gulch Dash" : "Comet Canyon Run"
                    bannerHeight: 200
                }
                RacerCourseBanner {
                    Layout.fillWidth: true
                    theme: column.theme
                    title: "No picture: the gradient"
                    subtitle: "DAY"
                    bannerHeight: 140
                }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    RacerSymbol { name: "trophy.fill"; pointSize: 28; color: RacerPalette.gold }
                    RacerSymbol { name: "checkmark.circle.fill"; pointSize: 28; color: RacerPalette.themeInk(column.theme) }
                    RacerSymbol { name: "no.such.symbol"; pointSize: 28; color: RacerPalette.mist }
                    RacerText { text: "← an unknown symbol shows the fallback"; base: 13; color: RacerPalette.mist }
                }
            }
        }
    }
    RacerAnnouncerAnchor {}
}
