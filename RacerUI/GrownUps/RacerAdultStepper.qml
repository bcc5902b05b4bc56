import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// A number stepped by one between `from` and `to`: its label (which names the value) beside a
// minus and a plus button. The keyboard reaches it as one control: Up and Down (or Right and
// Left) step it, and the focus ring shows where it is. `valueModified` follows each step the
// grown-up takes; `value` itself follows its binding.
T.Control {
    id: stepper
    property string label: ""
    property int from: 0
    property int to: 1
    property int value: 0
    signal valueModified(int value)

    function step(by) {
        const next = Math.max(stepper.from, Math.min(stepper.to, stepper.value + by))
        if (next !== stepper.value) stepper.valueModified(next)
    }

    Layout.fillWidth: true
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    font.family: "Quicksand"
    font.weight: Font.DemiBold
    font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
    Accessible.role: Accessible.SpinBox
    Accessible.name: label
    Accessible.focusable: true
    Keys.onUpPressed: step(1)
    Keys.onRightPressed: step(1)
    Keys.onDownPressed: step(-1)
    Keys.onLeftPressed: step(-1)

    contentItem: RowLayout {
        spacing: 8
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: stepper.label
            font: stepper.font
            color: RacerPalette.cream
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
        Repeater {
            model: [{ symbol: "minus", by: -1 }, { symbol: "plus", by: 1 }]
            delegate: T.AbstractButton {
                required property var modelData
                readonly property bool possible: modelData.by < 0 ? stepper.value > stepper.from
                                                                  : stepper.value < stepper.to
                implicitWidth: 44
                implicitHeight: 40
                focusPolicy: Qt.NoFocus
                Accessible.ignored: true
                onClicked: stepper.step(modelData.by)
                background: Rectangle {
                    radius: 12
                    color: parent.pressed ? RacerPalette.edge : RacerPalette.raised
                    opacity: parent.possible ? 1 : 0.45
                }
                contentItem: Item {
                    RacerSymbol {
                        anchors.centerIn: parent
                        name: modelData.symbol
                        pointSize: 16
                        color: RacerPalette.cream
                    }
                }
            }
        }
    }
    RacerFocusRing { target: stepper; cornerRadius: 12 }
}
