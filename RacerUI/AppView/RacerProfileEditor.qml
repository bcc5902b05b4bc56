import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// The sheet in which a grown-up creates a racer (creating) or edits the current one.
// Stands in until the racer editor exists: a name field, Create and Cancel. The new racer gets
// the first picture and the youngest age band; the window refuses an empty name or one longer
// than 60 characters and closes the sheet only when the racer was made.
Item {
    id: editor
    property var model: null
    property bool creating: true
    property var done: function() {}

    Component.onCompleted: nameField.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            RacerText {
                Layout.fillWidth: true
                text: editor.creating ? qsTr("New racer") : qsTr("Edit profile")
                base: 30
                font.bold: true
                Accessible.role: Accessible.Heading
            }
            RacerQuietButton {
                objectName: "editor.cancel"
                text: qsTr("Cancel")
                onClicked: editor.done()
            }
        }
        RacerText {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Choose a name for the new racer.")
        }
        TextField {
            id: nameField
            objectName: "editor.name"
            Layout.fillWidth: true
            placeholderText: qsTr("Profile name")
            font.family: "Quicksand"
            font.pixelSize: 18
            color: RacerPalette.night
            placeholderTextColor: RacerPalette.edge
            background: Rectangle { radius: 10; color: RacerPalette.cream }
            Accessible.name: qsTr("Profile name")
            onAccepted: editor.save()
        }
        RacerText {
            objectName: "editor.error"
            Layout.fillWidth: true
            visible: RacerRoot.modelError !== ""
            text: RacerRoot.modelError
            color: RacerPalette.goldDeep
            wrapMode: Text.WordWrap
        }
        Item { Layout.fillHeight: true }
        RacerActionButton {
            objectName: "editor.create"
            Layout.fillWidth: true
            text: editor.creating ? qsTr("Create profile") : qsTr("Save profile")
            primary: true
            enabled: editor.creating && RacerRoot.editorCanSave(nameField.text)
            onClicked: editor.save()
        }
    }

    function save() {
        if (creating) RacerRoot.createProfileFromEditor(nameField.text)
    }
}
