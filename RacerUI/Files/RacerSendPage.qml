import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The Grown-ups page that sends racers to another computer: the intro, a row per racer with
// "Send <name>" (where the desktop offers email) and "Save as a file…", the three steps, and
// "Open a file…". The presenter decides every text and makes the files; the window binds it to
// the visit when the page is made. Each file dialog is counted open with the window while it
// shows, so the desktop's chooser taking the focus does not end the visit.
ColumnLayout {
    id: page
    // Asks the window to bind the presenter to the visit.
    signal bindRequested(var presenter)

    objectName: "send.page"
    spacing: 20

    readonly property real calloutSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
    readonly property real title3Size: RacerKit.textStyleSize("title3", RacerEnvironment.textScale)
    readonly property real headlineSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)

    SendPagePresenter { id: presenter }
    Component.onCompleted: page.bindRequested(presenter)

    RacerText {
        objectName: "send.intro"
        Layout.fillWidth: true
        text: presenter.intro
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    RacerText {
        objectName: "send.empty"
        visible: presenter.showsEmpty
        Layout.fillWidth: true
        text: presenter.emptyText
        wrapMode: Text.WordWrap
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Repeater {
        model: presenter.rows
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            // The actions' width in one line, from the parts themselves, whatever their arrangement.
            readonly property real actionsWidth: modelData.failed
                ? Math.min(failureText.implicitWidth, Math.max(0, width - 28))
                : (shareButton.visible ? shareButton.implicitWidth + 10 : 0) + saveButton.implicitWidth
            readonly property bool fits: presenter.rowFits(width, identity.implicitWidth, actionsWidth)
            // Narrower still, the buttons stack too.
            readonly property bool actionsInLine: fits || actionsWidth + 28 <= width
            Layout.fillWidth: true
            implicitHeight: arrangement.implicitHeight + 28
            radius: 16
            color: Qt.rgba(RacerPalette.raised.r, RacerPalette.raised.g, RacerPalette.raised.b, 0.6)

            // One grid whose column count switches, so the row's parts keep their identity.
            GridLayout {
                id: arrangement
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 14
                columns: row.fits ? 2 : 1
                columnSpacing: 14
                rowSpacing: 12

                RowLayout {
                    id: identity
                    Layout.fillWidth: true
                    spacing: 14
                    Accessible.role: Accessible.StaticText
                    Accessible.name: row.modelData.name + ", " + row.modelData.line
                    RacerProfileAvatar {
                        size: 52
                        avatarID: row.modelData.avatarID
                        frame: row.modelData.frame
                        badge: row.modelData.badge
                        helmet: row.modelData.helmet
                        outfit: row.modelData.outfit
                        theme: presenter.theme
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: row.modelData.nameIdentifier
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: "Quicksand"
                            font.weight: Font.Bold
                            font.pixelSize: page.title3Size
                            color: RacerPalette.cream
                            Accessible.ignored: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.line
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: "Quicksand"
                            font.weight: Font.DemiBold
                            font.pixelSize: page.calloutSize
                            color: RacerPalette.mist
                            Accessible.ignored: true
                        }
                    }
                }
                GridLayout {
                    id: actions
                    Layout.alignment: row.fits ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignLeft
                    columns: row.actionsInLine ? 3 : 1
                    columnSpacing: 10
                    rowSpacing: 10
                    Text {
                        id: failureText
                        visible: row.modelData.failed
                        Layout.maximumWidth: Math.max(0, row.width - 28)
                        text: row.modelData.failure
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: "Quicksand"
                        font.weight: Font.DemiBold
                        font.pixelSize: page.calloutSize
                        color: RacerPalette.mist
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    RacerActionButton {
                        id: shareButton
                        objectName: row.modelData.shareIdentifier
                        visible: !row.modelData.failed && presenter.canShare
                        text: row.modelData.shareTitle
                        symbol: "square.and.arrow.up"
                        primary: true
                        Layout.fillWidth: false
                        onClicked: presenter.share(row.index)
                    }
                    RacerGrownUpButton {
                        id: saveButton
                        objectName: row.modelData.saveIdentifier
                        visible: !row.modelData.failed
                        text: qsTr("Save as a file…")
                        Layout.fillWidth: false
                        onClicked: {
                            saveDialog.racer = presenter.racerOf(row.index)
                            saveDialog.selectedFile = saveDialog.currentFolder + "/" + presenter.defaultName(row.index)
                            presenter.chooserOpened()
                            saveDialog.open()
                            RacerKit.dressFileDialogs(page.Window.window, RacerPalette.night)
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        RacerSymbol {
            name: "list.number"
            pointSize: page.title3Size
            color: RacerPalette.cream
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("How it works")
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: page.title3Size
            color: RacerPalette.cream
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    Repeater {
        model: presenter.steps
        delegate: RowLayout {
            required property var modelData
            objectName: modelData.identifier
            Layout.fillWidth: true
            spacing: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.number + ". " + modelData.text
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 30
                implicitHeight: 30
                radius: 15
                color: RacerPalette.gold
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: modelData.number
                    font.family: "Quicksand"
                    font.weight: Font.Bold
                    font.pixelSize: Math.min(page.headlineSize, 20)
                    color: RacerPalette.night
                    Accessible.ignored: true
                }
            }
            RacerText {
                Layout.fillWidth: true
                text: modelData.text
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        RacerSymbol {
            name: "doc.badge.plus"
            pointSize: page.title3Size
            color: RacerPalette.cream
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: qsTr("Have a racer file?")
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: page.title3Size
            color: RacerPalette.cream
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    Text {
        textFormat: Text.PlainText
        objectName: "send.openFileHint"
        Layout.fillWidth: true
        text: presenter.openFileHint
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: page.calloutSize
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    RacerGrownUpButton {
        objectName: "send.openFile"
        Layout.fillWidth: false
        text: qsTr("Open a file…")
        symbol: "folder"
        onClicked: {
            presenter.chooserOpened()
            openDialog.open()
            RacerKit.dressFileDialogs(page.Window.window, RacerPalette.night)
        }
    }

    // The desktop's own choosers where it has them (the portal's), else Qt's.
    FileDialog {
        id: saveDialog
        objectName: "send.saveDialog"
        property string racer: ""
        title: qsTr("Save as a file")
        fileMode: FileDialog.SaveFile
        // The game asks before a file is replaced (the presenter's question), for every dialog.
        options: FileDialog.DontConfirmOverwrite
        currentFolder: OrreryUIEnvironment.fileChooserFolder()
        // Qt's own dialog names its button "Open" in every mode.
        acceptLabel: qsTr("Save")
        nameFilters: presenter.saveFilters
        defaultSuffix: presenter.defaultSuffix
        onAccepted: {
            presenter.saveChosen(racer, selectedFile)
            presenter.chooserClosed()
        }
        onRejected: presenter.chooserClosed()
    }
    RacerAdultQuestion {
        objectName: "send.replaceQuestion"
        open: presenter.replacing
        title: presenter.replaceTitle
        message: presenter.replaceMessage
        actionText: qsTr("Replace")
        destructive: true
        actionID: "send.replace.confirm"
        cancelID: "send.replace.cancel"
        onConfirmed: presenter.confirmReplace()
        onCancelled: presenter.cancelReplace()
    }
    FileDialog {
        id: openDialog
        objectName: "send.openDialog"
        title: qsTr("Open a file")
        fileMode: FileDialog.OpenFile
        currentFolder: OrreryUIEnvironment.fileChooserFolder()
        nameFilters: presenter.openFilters
        onAccepted: {
            presenter.open(selectedFile)
            presenter.chooserClosed()
        }
        onRejected: presenter.chooserClosed()
    }
}
