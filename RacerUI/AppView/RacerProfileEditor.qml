import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The sheet in which a grown-up creates a racer (creating) or changes the current racer's name
// and picture: the title and Cancel, the description, the name, the racer and symbol tiles, the
// age band when creating, the error line, and the save bar. The presenter decides every text,
// tile and rule; the window binds it to the sheet's grant when the view is made.
Item {
    id: editor
    property var model: null
    property bool creating: true
    property var done: function() {}

    ProfileEditorPresenter { id: presenter }

    // The keys no control takes scroll the sheet, so the part below its last control can be read.
    KeyScroller {
        id: keyScroller
        area: scroll
    }
    Keys.onPressed: event => keyScroller.handle(event)

    Component.onCompleted: {
        RacerRoot.bindProfileEditor(presenter)
        presenter.prepare()
        if (presenter.nameFocused) nameField.forceActiveFocus()
    }

    function save() {
        if (presenter.save()) editor.done()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroll
            objectName: "editor.scroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: form.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: RacerScrollBar {}

            // A control the keyboard moves to scrolls into view, with its focus ring.
            FocusFollower {
                id: follower
                area: scroll
            }

            ColumnLayout {
                id: form
                width: scroll.width - 48
                x: 24
                y: 24
                spacing: 22

                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        textFormat: Text.PlainText
                        objectName: "editor.title"
                        Layout.fillWidth: true
                        text: presenter.title
                        wrapMode: Text.WordWrap
                        font.family: "Quicksand"
                        font.weight: Font.Bold
                        font.pixelSize: RacerKit.textStyleSize("largeTitle", RacerEnvironment.textScale)
                        color: RacerPalette.cream
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    RacerQuietButton {
                        objectName: "editor.cancel"
                        text: qsTr("Cancel")
                        onClicked: editor.done()
                    }
                }
                RacerText {
                    Layout.fillWidth: true
                    text: presenter.description
                    wrapMode: Text.WordWrap
                }
                TextField {
                    id: nameField
                    objectName: "editor.name"
                    Layout.fillWidth: true
                    text: presenter.name
                    onTextChanged: presenter.name = text
                    placeholderText: qsTr("Profile name")
                    font.family: "Quicksand"
                    font.pixelSize: 18
                    color: RacerPalette.night
                    selectedTextColor: RacerPalette.night
                    placeholderTextColor: RacerPalette.edge
                    background: Rectangle {
                        radius: 10
                        color: RacerPalette.cream
                        border.width: nameField.activeFocus ? 3 : 0
                        border.color: RacerPalette.goldLight
                    }
                    Accessible.name: qsTr("Profile name")
                    onAccepted: editor.save()
                }
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: qsTr("Choose a racer or a symbol")
                    font.family: "Quicksand"
                    font.weight: Font.Bold
                    font.pixelSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
                    color: RacerPalette.cream
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RacerWrapLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    spacing: 10
                    Repeater {
                        model: presenter.tiles
                        delegate: RacerAvatarTile {
                            required property var modelData
                            required property int index
                            objectName: modelData.identifier
                            avatarID: modelData.id
                            label: modelData.label
                            selected: presenter.selectedTile === index
                            theme: RacerRoot.theme
                            Accessible.name: modelData.accessibleName
                            onClicked: presenter.avatar = modelData.id
                        }
                    }
                }
                RacerAdultPicker {
                    objectName: "editor.age"
                    visible: presenter.creating
                    label: qsTr("Age band")
                    model: presenter.ageLabels
                    currentIndex: presenter.age
                    onActivated: index => presenter.age = index
                }
                RacerAdultNote {
                    visible: presenter.creating
                    text: presenter.note
                }
                Text {
                    textFormat: Text.PlainText
                    id: errorLine
                    objectName: "editor.error"
                    Layout.fillWidth: true
                    visible: presenter.error !== ""
                    text: presenter.error
                    wrapMode: Text.WordWrap
                    font.family: "Quicksand"
                    font.weight: Font.DemiBold
                    font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
                    color: RacerPalette.gold
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                    // A save that failed below the fold still shows why.
                    onVisibleChanged: if (visible) Qt.callLater(() => follower.show(errorLine))
                }
            }
        }

        // Inside the sheet's one-point border, which it would otherwise cover.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 1
            Layout.rightMargin: 1
            Layout.bottomMargin: 1
            implicitHeight: saveButton.implicitHeight + 39
            color: RacerPalette.night
            radius: 17
            RacerActionButton {
                id: saveButton
                objectName: presenter.saveIdentifier
                x: 19
                y: 20
                width: parent.width - 38
                text: presenter.saveTitle
                primary: true
                enabled: presenter.canSave
                onClicked: editor.save()
            }
        }
    }
}
