import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The garage's Customize tab: a card that says how to open it while locked; otherwise the
// scope switch and either the racer's Style screen or the vehicle's face: a chip per vehicle
// (two or more), the stage with the vehicle in its look, the category chips, the panel card
// and the note line. It never buys: the Customize hero in the garage's band does.
ColumnLayout {
    id: customize
    // The shell model.
    property var model: null

    readonly property var looks: model ? model.looks : null
    readonly property color ink: RacerPalette.themeInk(viewPresenter.theme)

    spacing: viewPresenter.spacing

    RacerCustomizeViewPresenter {
        id: viewPresenter
        model: customize.looks
    }

    // --- Locked ---
    RacerCard {
        objectName: "customize.locked"
        visible: viewPresenter.face === "locked"
        Accessible.role: Accessible.StaticText
        Accessible.name: "Customize. " + viewPresenter.lockedText
        RowLayout {
            spacing: 10
            RacerSymbol {
                name: "lock.fill"
                pointSize: lockedTitle.font.pixelSize
                color: RacerPalette.mist
                Accessible.ignored: true
            }
            RacerText {
                id: lockedTitle
                text: "Customize"
                base: 20
                font.weight: Font.Black
                Accessible.ignored: true
            }
        }
        RacerText {
            Layout.fillWidth: true
            text: viewPresenter.lockedText
            base: 17
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }

    RacerCustomizeScopeSwitch {
        visible: viewPresenter.face !== "locked"
        Layout.fillWidth: true
        model: customize.looks
    }

    // --- The racer ---
    Loader {
        Layout.fillWidth: true
        active: viewPresenter.face === "profile"
        visible: active
        sourceComponent: RacerProfileCustomize {
            model: customize.looks
        }
    }

    // --- The vehicle ---
    FlowRow {
        visible: viewPresenter.face === "vehicle" && viewPresenter.vehicleChips.length > 0
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: viewPresenter.face === "vehicle" ? viewPresenter.vehicleChips : []
            T.AbstractButton {
                id: vehicleChip
                required property var modelData
                objectName: modelData.identifier
                focusPolicy: Qt.StrongFocus
                padding: 4
                implicitWidth: 60
                implicitHeight: 60
                Accessible.role: Accessible.Button
                Accessible.name: modelData.name
                Accessible.selected: modelData.selected
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: viewPresenter.pickVehicle(modelData.id)
                background: Rectangle {
                    radius: 12
                    color: vehicleChip.modelData.selected ? RacerPalette.raised : RacerPalette.card
                    border.width: vehicleChip.modelData.selected ? 3 : 1
                    border.color: vehicleChip.modelData.selected ? customize.ink : RacerPalette.edge
                }
                contentItem: RacerLookVehicleArt {
                    theme: viewPresenter.theme
                    vehicleID: vehicleChip.modelData.id
                    look: vehicleChip.modelData.look
                    thumbnail: true
                    motion: viewPresenter.motion
                }
                RacerFocusRing { target: vehicleChip; cornerRadius: 12 }
            }
        }
    }
    Item {
        objectName: "customize.stage"
        visible: viewPresenter.face === "vehicle"
        Layout.fillWidth: true
        Layout.preferredHeight: viewPresenter.stageHeight
        Accessible.role: Accessible.Graphic
        Accessible.name: viewPresenter.stageLabel
        RacerArtStage {
            anchors.fill: parent
            accent: customize.ink
            endRadius: viewPresenter.stageHeight
        }
        RacerLookVehicleArt {
            objectName: "customize.stage.vehicle"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            width: parent.width - 20
            height: viewPresenter.artHeight
            theme: viewPresenter.theme
            vehicleID: viewPresenter.vehicleID || "balanced"
            look: viewPresenter.vehicleLook
            thumbnail: false
            motion: viewPresenter.motion && viewPresenter.face === "vehicle"
            Accessible.ignored: true
        }
        Rectangle {
            objectName: "customize.stage.trying"
            visible: viewPresenter.tryingOn
            x: 10
            y: 10
            width: tryingText.implicitWidth + 24
            height: Math.max(28, tryingText.implicitHeight)
            radius: height / 2
            color: customize.ink
            Accessible.ignored: true
            RacerText {
                id: tryingText
                anchors.centerIn: parent
                text: "Trying it on"
                base: 14
                font.weight: Font.Black
                color: RacerPalette.night
            }
        }
    }
    FlowRow {
        visible: viewPresenter.face === "vehicle"
        Layout.fillWidth: true
        spacing: 8
        // Counted, so the chips stay while only the chosen one changes.
        Repeater {
            model: viewPresenter.face === "vehicle" ? viewPresenter.categories.length : 0
            RacerChoiceChip {
                required property int index
                readonly property var entry: viewPresenter.categories[index] || ({})
                objectName: entry.identifier || ""
                theme: viewPresenter.theme
                text: entry.title || ""
                symbol: entry.symbol || ""
                selected: entry.selected === true
                Accessible.selected: selected
                onClicked: viewPresenter.selectCategory(index)
            }
        }
    }
    Loader {
        Layout.fillWidth: true
        active: viewPresenter.face === "vehicle"
        visible: active
        sourceComponent: RacerCustomizePanel {
            model: customize.looks
        }
    }

    RacerText {
        objectName: "customize.note"
        visible: viewPresenter.face !== "locked" && viewPresenter.note !== ""
        Layout.fillWidth: true
        text: viewPresenter.note
        base: 16
        font.weight: Font.Bold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
    }
}
