import QtQuick
import QtQuick.Layouts
import RacerUI

// The on-screen keypad: four rows of keys (1 2 3, 4 5 6, 7 8 9, delete 0 Check). Each key
// presses exactly as the keyboard would; the Check key is the hero key.
Column {
    id: pad
    required property RacerPracticePresenter presenter
    // The regular arrangement's scale in a large window (1 in the compact one).
    readonly property real grow: presenter.roomScale
    readonly property real digitSize: RacerKit.fontSize((RacerEnvironment.compact ? 28 : 32) * grow, 1.25,
                                                         RacerEnvironment.textScale, RacerEnvironment.largerText)
    readonly property real checkSize: RacerKit.fontSize((RacerEnvironment.compact ? 20 : 22) * grow, 1.25,
                                                        RacerEnvironment.textScale, RacerEnvironment.largerText)

    objectName: "practice.keypad"
    spacing: presenter.keySpacing
    Accessible.role: Accessible.Grouping
    Accessible.name: presenter.keypadAccessibilityLabel

    Repeater {
        model: pad.presenter.keypadRows
        delegate: Row {
            id: keyRow
            required property var modelData
            spacing: pad.spacing
            width: pad.width
            Repeater {
                model: keyRow.modelData
                delegate: RacerKeyStyle {
                    id: key
                    required property var modelData
                    width: (keyRow.width - 2 * keyRow.spacing) / 3
                    keyHeight: pad.presenter.keyHeight
                    hero: modelData.hero
                    keypad: pad.presenter.keypadColours
                    enabled: modelData.enabled
                    objectName: modelData.identifier
                    Accessible.name: modelData.accessibilityLabel
                    onClicked: pad.presenter.pressKey(modelData.kind, modelData.digit)

                    contentItem: Item {
                        implicitWidth: 0
                        // A digit, the delete symbol, or the Check label that fits best.
                        RacerText {
                            anchors.centerIn: parent
                            visible: key.modelData.kind === "digit"
                            text: key.modelData.text
                            base: (RacerEnvironment.compact ? 28 : 32) * pad.grow
                            maxScale: 1.25
                            font.weight: Font.Black
                            color: key.labelColour
                            Accessible.ignored: true
                        }
                        RacerSymbol {
                            anchors.centerIn: parent
                            visible: key.modelData.kind === "delete"
                            name: key.modelData.symbol
                            pointSize: (RacerEnvironment.compact ? 22 : 24) * pad.grow
                            color: key.labelColour
                            Accessible.ignored: true
                        }
                        Row {
                            id: checkRow
                            // The icon joins the word only when both fit the key.
                            readonly property bool fits: pad.checkSize + spacing + checkText.implicitWidth <= key.width - 8
                            anchors.centerIn: parent
                            visible: key.modelData.kind === "submit"
                            spacing: 6
                            RacerSymbol {
                                visible: checkRow.fits
                                name: key.modelData.symbol
                                pointSize: pad.checkSize
                                color: key.labelColour
                                anchors.verticalCenter: parent.verticalCenter
                                Accessible.ignored: true
                            }
                            RacerText {
                                id: checkText
                                text: key.modelData.text
                                width: Math.min(implicitWidth, key.width - 8)
                                base: (RacerEnvironment.compact ? 20 : 22) * pad.grow
                                maxScale: 1.25
                                font.weight: Font.ExtraBold
                                color: key.labelColour
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Math.floor(pad.checkSize * 0.6)
                                horizontalAlignment: Text.AlignHCenter
                                anchors.verticalCenter: parent.verticalCenter
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }
    }
}
