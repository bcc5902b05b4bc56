import QtQuick
import QtQuick.Layouts
import RacerUI

// A small practice card in a keypad look's colours: "7 + 5 =" over two rows of keys, 1 2 3 and
// 4 5 6 (navy faces, cream digits and steel edges without a look of three colours).
Rectangle {
    id: sample
    property var item: undefined
    property bool compact: RacerEnvironment.compact
    readonly property var colours: RacerKit.keypadColours(item)
    readonly property color face: colours ? colours.face : RacerPalette.racerNavy
    readonly property color digit: colours ? colours.digit : RacerPalette.racerCream
    readonly property color edge: colours ? colours.edge : RacerPalette.racerSteel

    color: RacerPalette.racerDeepNavy
    implicitWidth: stack.implicitWidth + 56
    implicitHeight: stack.implicitHeight + 28

    ColumnLayout {
        id: stack
        x: 28
        y: 14
        width: sample.width - 56
        spacing: 10

        RacerText {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("7 + 5 =")
            base: sample.compact ? 34 : 40
            font.weight: Font.Black
            color: RacerPalette.racerCream
        }

        Repeater {
            model: [[1, 2, 3], [4, 5, 6]]
            delegate: RowLayout {
                id: keyRow
                required property var modelData
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Repeater {
                    model: keyRow.modelData
                    delegate: Rectangle {
                        id: key
                        required property int modelData
                        objectName: "keypadSample.key." + modelData
                        Layout.fillWidth: true
                        Layout.minimumHeight: 44
                        implicitWidth: Math.max(44, label.implicitWidth + 16)
                        implicitHeight: Math.max(44, label.implicitHeight + 8)
                        radius: 14
                        color: sample.face
                        border.width: 1
                        border.color: sample.edge
                        RacerText {
                            id: label
                            anchors.centerIn: parent
                            text: Number(key.modelData).toLocaleString(Qt.locale(), "f", 0)
                            base: 26
                            font.weight: Font.Black
                            color: sample.digit
                        }
                    }
                }
            }
        }
    }
}
