import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The launch pad: the racer's symbol in the experience ring with the greeting and level, one
// status line, the vehicle on the next course's backdrop beside the coins card, Zarov Edur's
// wanted card and the three tiles. Everything shown comes from RacerHomePresenter.
ColumnLayout {
    id: home
    property QtObject model: null   // the home model
    property QtObject shellModel: null   // what the paused card reads
    signal editSymbol()

    readonly property var s: presenter.sizes
    readonly property var header: presenter.header
    readonly property var status: presenter.status
    readonly property var vehicle: presenter.vehicle
    readonly property bool compact: RacerEnvironment.compact
    readonly property color ink: RacerPalette.themeInk(presenter.theme)

    objectName: "home.screen"
    spacing: s.columnSpacing ?? 22

    RacerHomePresenter {
        id: presenter
        model: home.model
        compact: RacerEnvironment.compact
        systemReducedMotion: RacerEnvironment.systemReducedMotion
    }

    // The header: the symbol inside the ring, the greeting and the level.
    RowLayout {
        Layout.fillWidth: true
        spacing: home.s.headerSpacing ?? 16
        Item {
            readonly property real side: (home.s.symbolSize ?? 60) + 2 * (home.s.ringLineWidth ?? 6) + 6
            implicitWidth: side
            implicitHeight: side
            Layout.alignment: Qt.AlignVCenter
            RacerExperienceRing {
                objectName: "home.levelRing"
                anchors.fill: parent
                visible: home.header.showsRing === true
                theme: presenter.theme
                lineWidth: home.s.ringLineWidth ?? 6
                fraction: home.header.ringFraction ?? 0
                Accessible.role: Accessible.StaticText
                Accessible.name: home.header.ringLabel ?? ""
                Accessible.description: home.header.ringValue ?? ""
            }
            T.AbstractButton {
                id: symbolButton
                objectName: "home.symbol"
                anchors.centerIn: parent
                width: home.s.symbolSize ?? 60
                height: width
                enabled: home.header.symbolEditable === true
                onClicked: home.editSymbol()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: home.header.symbolLabel ?? ""
                Accessible.description: home.header.symbolValue ?? ""
                contentItem: RacerProfileAvatar {
                    avatarID: home.header.avatarID ?? "avatar-1"
                    size: symbolButton.width
                    helmet: presenter.worn.helmet
                    outfit: presenter.worn.outfit
                    theme: presenter.theme
                    ink: home.ink
                }
                // The edit mark, only while the symbol can be changed; over the avatar, which
                // the button makes after its own children.
                Rectangle {
                    visible: symbolButton.enabled
                    z: 1
                    width: 20
                    height: 20
                    radius: 10
                    color: RacerPalette.cream
                    x: symbolButton.width - width + 2
                    y: symbolButton.height - height + 2
                    Accessible.ignored: true
                    RacerSymbol {
                        anchors.centerIn: parent
                        name: "pencil"
                        pointSize: 11
                        color: RacerPalette.night
                    }
                }
                RacerFocusRing { target: symbolButton; cornerRadius: symbolButton.width / 2 }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 6
            RacerText {
                id: greeting
                objectName: "home.greeting"
                Layout.fillWidth: true
                text: home.header.greeting ?? ""
                base: home.s.greetingBase ?? 38
                font.weight: Font.ExtraBold
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                // A long name shrinks to seven tenths of the size before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(RacerKit.fontSize(base, maxScale, RacerEnvironment.textScale,
                                                               RacerEnvironment.largerText) * 0.7)
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            RacerLevelBadge {
                objectName: "home.level"
                visible: home.header.showsLevel === true
                Layout.maximumWidth: parent.width
                theme: presenter.theme
                level: home.header.level ?? 1
                label: home.header.levelLabel ?? ""
                experience: home.header.experience ?? 0
                nextLevelAt: home.header.nextLevelAt ?? 0
            }
        }
    }

    // The status line: the save paused, a race waiting, the welcome, or the next step.
    RacerPausedCard {
        visible: home.status.kind === "paused"
        Layout.fillWidth: true
        model: home.shellModel
    }
    RacerChip {
        id: statusChip
        readonly property bool showsLine: home.status.kind === "raceWaiting" || home.status.kind === "welcome"
                                          || home.status.kind === "step"
        visible: showsLine
        Layout.maximumWidth: home.width
        Layout.preferredWidth: implicitWidth
        tint: RacerPalette.cream
        Accessible.role: Accessible.StaticText
        Accessible.name: statusText.text
        RacerSymbol {
            name: home.status.symbol ?? ""
            pointSize: home.status.kind === "step" ? 20 : statusChip.fontSize
            color: home.ink
            Layout.alignment: Qt.AlignVCenter
            Accessible.ignored: true
        }
        RacerText {
            id: statusText
            objectName: home.status.identifier ?? ""
            Layout.fillWidth: true
            text: home.status.text ?? ""
            base: 15
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
        onShowsLineChanged: if (showsLine && home.status.kind === "welcome") presenter.noteWelcomeShown()
        Component.onCompleted: if (showsLine && home.status.kind === "welcome") presenter.noteWelcomeShown()
    }
    // The welcome line that replaces another status line is on screen as soon as it shows.
    Connections {
        target: presenter
        function onChanged() { if (home.status.kind === "welcome") presenter.noteWelcomeShown() }
    }

    // The vehicle and the coins: side by side, or one under the other when compact.
    GridLayout {
        Layout.fillWidth: true
        columns: home.compact ? 1 : 2
        columnSpacing: 20
        rowSpacing: home.s.columnSpacing ?? 16

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            // Its height as its wrapped captions measure it now: left to the grid, the column
            // kept the height they measured at the width of a screen still being made.
            Layout.preferredHeight: implicitHeight
            Layout.alignment: Qt.AlignTop
            spacing: 10
            // The vehicle box: the next course far away (or a gradient), a shade, the vehicle.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: home.s.vehicleBoxHeight ?? 230
                radius: 22
                clip: true
                gradient: Gradient {
                    GradientStop { position: 0; color: RacerPalette.card }
                    GradientStop { position: 1; color: RacerPalette.night }
                }
                RacerCourseBand {
                    anchors.fill: parent
                    visible: (home.vehicle.courseStyle ?? "") !== ""
                    courseStyle: home.vehicle.courseStyle ?? ""
                    theme: presenter.theme
                    topCornerRadius: 22
                    Accessible.ignored: true
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 22
                    gradient: Gradient {
                        GradientStop { position: 0.5; color: "transparent" }
                        GradientStop { position: 1; color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.85) }
                    }
                }
                RacerLookVehicleArt {
                    id: lookArt
                    objectName: "home.vehicleLook"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    width: parent.width - 24
                    height: home.s.vehicleArtHeight ?? 200
                    theme: presenter.theme
                    vehicleID: home.vehicle.vehicleID ?? "balanced"
                    look: presenter.vehicleLook
                    motion: home.vehicle.motion === true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: home.vehicle.pictureLabel ?? ""
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RacerText {
                    objectName: "home.vehicle"
                    Layout.fillWidth: true
                    text: home.vehicle.caption ?? ""
                    base: home.vehicle.hasVehicle === true ? (home.s.vehicleNameBase ?? 28) : (home.s.starterLineBase ?? 24)
                    font.weight: Font.ExtraBold
                    wrapMode: Text.WordWrap
                }
                RacerText {
                    objectName: "home.starterCaption"
                    visible: home.vehicle.hasVehicle !== true
                    Layout.fillWidth: true
                    text: home.vehicle.starterCaption ?? ""
                    base: home.s.coinsNeededBase ?? 17
                    font.weight: Font.DemiBold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                }
            }
        }

        // The coins card: the coins and the meter, then the goal chip.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            implicitHeight: coins.implicitHeight + 2 * (home.s.coinsCardPadding ?? 20)
            radius: 22
            color: RacerPalette.card
            ColumnLayout {
                id: coins
                anchors.fill: parent
                anchors.margins: home.s.coinsCardPadding ?? 20
                spacing: home.s.coinsCardSpacing ?? 14
                GridLayout {
                    Layout.fillWidth: true
                    columns: home.compact ? 2 : 1
                    columnSpacing: 14
                    rowSpacing: home.s.coinsCardSpacing ?? 14
                    RowLayout {
                        spacing: home.s.coinsCardSpacing ?? 14
                        Layout.alignment: Qt.AlignVCenter
                        RacerCoin {
                            size: home.s.coinSize ?? 48
                            implicitWidth: size
                            implicitHeight: size
                            Accessible.ignored: true
                        }
                        ColumnLayout {
                            spacing: 0
                            RacerText {
                                objectName: "home.points"
                                text: home.vehicle.coinText ?? "0"
                                base: home.s.coinAmountBase ?? 44
                                maxScale: 1.25
                                font.weight: Font.ExtraBold
                                Accessible.role: Accessible.StaticText
                                Accessible.name: home.vehicle.coinLabel ?? ""
                            }
                            RacerText {
                                text: "coins"
                                base: home.s.coinsCaptionBase ?? 15
                                font.weight: Font.Bold
                                color: RacerPalette.mist
                                Accessible.ignored: true
                            }
                        }
                    }
                    RacerMeter {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        theme: presenter.theme
                        units: home.vehicle.chargeUnits ?? 0
                        full: home.vehicle.fullMark ?? 1600
                        valueID: "home.charge"
                        reducedMotion: false
                        skin: presenter.worn.meter
                    }
                }
                RacerGoalChip {
                    Layout.fillWidth: true
                    model: home.model
                    chipID: "home.goal"
                }
            }
        }
    }

    AgentZeroWantedCard {
        objectName: "nav.preview"
        Layout.fillWidth: true
        theme: presenter.theme
        card: presenter.wanted
        onClicked: presenter.act("preview")
    }

    // The tiles: in a row, or in a column at an accessibility text size.
    GridLayout {
        Layout.fillWidth: true
        columns: RacerEnvironment.accessibilityTextSize ? 1 : 3
        columnSpacing: home.s.tileSpacing ?? 14
        rowSpacing: RacerEnvironment.accessibilityTextSize ? 12 : (home.s.tileSpacing ?? 14)
        Repeater {
            model: presenter.tiles
            delegate: RacerHomeTile {
                required property var modelData
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                tile: modelData
                sizes: home.s
                ink: home.ink
                onClicked: presenter.act(modelData.action)
            }
        }
    }
}
