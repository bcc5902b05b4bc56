import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// One section of the account pane: its header over a card holding its rows, one under
// another.
ColumnLayout {
    id: section

    property string header
    default property alias rows: column.data

    spacing: 6

    SystemPalette { id: colours }

    Label {
        textFormat: Text.PlainText
        objectName: section.objectName + ".header"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        text: section.header
        color: colours.windowText
        wrapMode: Text.Wrap
        font: OrreryUIEnvironment.font("headline")
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Item {
        Layout.fillWidth: true
        implicitWidth: column.implicitWidth + 28
        implicitHeight: column.implicitHeight + 28

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: colours.base
            border.width: 1
            border.color: colours.mid
        }

        ColumnLayout {
            id: column
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 10
        }
    }
}
