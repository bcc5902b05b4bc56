import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The panel card of the chosen category: a slot's heading, hint and tiles (with the sound
// preview for horns and engines and the name-plate note for the plate), the racing number's
// stepper and plate tiles once the number is owned, or the Shine panel with the next level's
// offer. Every tap only tries a look on; the hero buys it.
RacerCard {
    id: panel
    // The looks model.
    property var model: null

    readonly property color ink: RacerPalette.themeInk(panelPresenter.theme)
    readonly property var shine: panelPresenter.shine

    RacerCustomizePanelPresenter {
        id: panelPresenter
        model: panel.model
    }

    RacerText {
        objectName: "customize.panel"
        Layout.fillWidth: true
        text: panelPresenter.heading
        textFormat: Text.PlainText
        base: panelPresenter.headingBase
        font.weight: Font.Black
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // --- The slot panel ---
    RacerText {
        visible: panelPresenter.form === "slot"
        Layout.fillWidth: true
        text: panelPresenter.hint
        base: 16
        font.weight: Font.DemiBold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
    }
    RacerSoundPreviewButton {
        visible: panelPresenter.showsSound
        model: panel.model
        slot: panelPresenter.showsSound ? panelPresenter.slot : "horn"
    }
    RacerPlateNote {
        visible: panelPresenter.showsPlateNote
        Layout.fillWidth: true
        model: panel.model
    }

    // --- The number panel ---
    RacerText {
        visible: panelPresenter.form === "number"
        Layout.fillWidth: true
        text: "Pick any number from 0 to 99."
        base: 16
        font.weight: Font.DemiBold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
    }
    RowLayout {
        visible: panelPresenter.form === "number"
        spacing: 16
        RacerCircleButton {
            objectName: "customize.number.down"
            symbol: "minus"
            Accessible.name: "Number down"
            onClicked: panelPresenter.stepNumber(-1)
        }
        RacerText {
            objectName: "customize.number.value"
            Layout.minimumWidth: 80
            text: panelPresenter.numberText
            base: 44
            font.weight: Font.Black
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: panelPresenter.numberLabel
        }
        RacerCircleButton {
            objectName: "customize.number.up"
            symbol: "plus"
            Accessible.name: "Number up"
            onClicked: panelPresenter.stepNumber(1)
        }
    }

    RacerCosmeticTiles {
        visible: panelPresenter.form !== "shine"
        Layout.fillWidth: true
        model: panel.model
        items: panelPresenter.choices
        slot: panelPresenter.slot || "paint"
    }

    // --- The Shine panel ---
    RowLayout {
        visible: panelPresenter.form === "shine"
        spacing: 12
        RacerShineBadge {
            level: panel.shine.level ?? 0
            size: 46
        }
        RacerText {
            objectName: "customize.shine.level"
            text: panel.shine.levelText ?? ""
            base: 22
            font.weight: Font.Black
        }
    }
    RacerText {
        visible: panelPresenter.form === "shine"
        Layout.fillWidth: true
        text: panel.shine.explanation ?? ""
        base: 16
        font.weight: Font.DemiBold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
    }
    T.AbstractButton {
        id: offer
        objectName: "customize.shine.next"
        visible: panelPresenter.form === "shine" && panel.shine.offers === true
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        padding: 12
        implicitHeight: offerRow.implicitHeight + 24
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: panel.shine.offerLabel ?? ""
        Accessible.checkable: true
        Accessible.checked: panel.shine.triedOn === true
        onClicked: panelPresenter.tryNextShine()
        background: Rectangle {
            radius: 16
            color: panel.shine.triedOn ? RacerPalette.raised : RacerPalette.night
            border.width: panel.shine.triedOn ? 3 : 1
            border.color: panel.shine.triedOn ? panel.ink : RacerPalette.edge
        }
        contentItem: RowLayout {
            id: offerRow
            spacing: 12
            RacerShineBadge {
                objectName: "customize.shine.nextBadge"
                level: panel.shine.next ?? 1
                size: 40
            }
            // Its words fill the column, so the column takes the row's room beside the badge.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RacerText {
                    objectName: "customize.shine.nextTitle"
                    Layout.fillWidth: true
                    text: panel.shine.offerTitle ?? ""
                    base: 19
                    font.weight: Font.Black
                    Accessible.ignored: true
                }
                RacerText {
                    visible: (panel.shine.tierTitle ?? "") !== ""
                    Layout.fillWidth: true
                    text: panel.shine.tierTitle ?? ""
                    base: 15
                    font.weight: Font.Bold
                    color: panel.ink
                    Accessible.ignored: true
                }
                RacerPriceTag {
                    amount: panel.shine.priceText ?? ""
                    sparkles: 3
                }
            }
        }
        RacerFocusRing { target: offer; cornerRadius: 16 }
    }
    RacerText {
        visible: panelPresenter.form === "shine" && (panel.shine.laterLine ?? "") !== ""
        Layout.fillWidth: true
        text: panel.shine.laterLine ?? ""
        base: 15
        font.weight: Font.DemiBold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
    }
}
