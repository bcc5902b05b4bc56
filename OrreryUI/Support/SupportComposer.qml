import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import OrreryUI

// The composer of a new ticket (`isNew`) or of a reply: subject, message, attachments and
// diagnostic logs over "Cancel" and the send button. Everything it shows is the model's
// draft; edits go straight to the model. The sheet closes by its buttons, or by Escape and a
// click outside while nothing is being sent and neither message nor files hold anything.
SupportSheet {
    id: sheet

    property QtObject model: null
    property bool isNew: true
    // The system's file chooser is open.
    readonly property bool choosingFiles: chooser.visible
    readonly property alias presenter: presenter
    readonly property alias keepDraftQuestion: keepDraft
    readonly property alias fileChooser: chooser
    readonly property bool styled: !!style

    objectName: "support.composer"
    busy: !presenter.dismissible
    minimumWidth: 500
    idealWidth: 580
    minimumHeight: 560

    onOpened: {
        Qt.callLater(() => (sheet.isNew ? subjectField : messageEditor.editor).forceActiveFocus())
        if (presenter.noteText.length > 0 || presenter.errorText.length > 0)
            revealStatus()
    }

    SupportComposerPresenter {
        id: presenter
        model: sheet.model
        isNew: sheet.isNew
        onSendFinished: (sent, close) => {
            if (close)
                sheet.close()
        }
    }

    // How the send goes is said at the end of the form, below a long draft's fold: when the
    // progress, an error or a note appears, the form scrolls to its end (and stays there while
    // its height settles) until the grown-up scrolls it.
    property bool revealingStatus: false
    readonly property bool showsProgress: presenter.progressText.length > 0
    onShowsProgressChanged: if (showsProgress) revealStatus()
    readonly property string shownError: presenter.errorText
    onShownErrorChanged: if (shownError.length > 0) revealStatus()
    readonly property string shownNote: presenter.noteText
    onShownNoteChanged: if (shownNote.length > 0) revealStatus()
    Connections {
        target: formScroll.contentItem
        function onContentHeightChanged() {
            if (sheet.revealingStatus)
                sheet.scrollFormToEnd()
            else
                sheet.keepCursorInView()
        }
        function onMovementStarted() { sheet.revealingStatus = false }
    }
    // The message grows with its text inside the scrolling form: the form follows the cursor,
    // so what is typed never goes on below the buttons or above the title.
    Connections {
        target: messageEditor.editor
        function onCursorRectangleChanged() { sheet.keepCursorInView() }
    }
    function keepCursorInView() {
        const area = messageEditor.editor
        const flick = formScroll.contentItem
        if (!flick || !area.activeFocus)
            return
        const margin = 12
        const cursor = area.mapToItem(flick.contentItem, area.cursorRectangle.x, area.cursorRectangle.y)
        const bottom = cursor.y + area.cursorRectangle.height + margin
        if (cursor.y - margin < flick.contentY)
            flick.contentY = Math.max(0, cursor.y - margin)
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(Math.max(0, flick.contentHeight - flick.height), bottom - flick.height)
    }
    function revealStatus() {
        revealingStatus = true
        Qt.callLater(scrollFormToEnd)
    }
    function scrollFormToEnd() {
        const flick = formScroll.contentItem
        if (flick)
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
    }

    function cancel() {
        if (presenter.cancel() === "confirm")
            keepDraft.open()
        else
            sheet.close()
    }

    component Heading: Label {
        textFormat: Text.PlainText
        font: OrreryUIEnvironment.font("headline")
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    component Caption: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: Qt.rgba(sheet.palette.windowText.r, sheet.palette.windowText.g, sheet.palette.windowText.b, 0.7)
        font: OrreryUIEnvironment.font("caption")
    }

    // As tall as everything in it, but never taller than the sheet the window has room for:
    // the form scrolls between the title and the buttons, which stay in view.
    content: Item {
        objectName: "support.composer.frame"
        readonly property real naturalHeight: titleLabel.implicitHeight + 40 + 2 + form.implicitHeight + 40
                                              + actions.implicitHeight + 40
        readonly property real roomHeight: sheet.parent
            ? SupportSheetSize.frame(sheet.minimumWidth, sheet.idealWidth, sheet.minimumHeight, 1e9,
                                     sheet.parent.width, sheet.parent.height).height
            : 0
        implicitWidth: 580
        implicitHeight: roomHeight > 0 ? Math.min(naturalHeight, roomHeight) : naturalHeight

    ColumnLayout {
        id: layout
        objectName: "support.composer.form"
        anchors.fill: parent
        spacing: 0

        Label {
            textFormat: Text.PlainText
            id: titleLabel
            Layout.fillWidth: true
            Layout.margins: 20
            text: presenter.title
            wrapMode: Text.Wrap
            font: OrreryUIEnvironment.font(sheet.styled ? "title3" : "headline")
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: sheet.palette.mid
        }

        ScrollView {
            id: formScroll
            objectName: "support.composer.scroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            contentHeight: form.implicitHeight + 40
            clip: true
            // Shown while the form runs past the sheet, so a grown-up sees there is more below.
            ScrollBar.vertical.policy: contentHeight > availableHeight + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            // Tab keeps the control it reaches in view.
            FocusFollower { area: formScroll.contentItem }

        ColumnLayout {
            id: form
            objectName: "support.composer.content"
            x: 20
            y: 20
            width: formScroll.availableWidth - 40
            spacing: 18
            enabled: !presenter.isSending

            Heading {
                visible: sheet.isNew
                text: qsTr("Subject")
            }
            SupportDecorated {
                id: subjectWrapper
                objectName: "support.subjectField"
                visible: sheet.isNew
                enabled: !presenter.textsLocked
                Layout.fillWidth: true
                style: sheet.style
                role: "field"
                fillWidth: true
                content: TextField {
                    id: subjectField
                    objectName: "support.subject"
                    text: presenter.subject
                    placeholderText: qsTr("Briefly describe the problem")
                    font: OrreryUIEnvironment.font("body")
                    // Selected text in the window colour: the highlighted-text colour is light, for list rows.
                    selectedTextColor: palette.window
                    Accessible.name: qsTr("Subject")
                    onTextEdited: {
                        presenter.editSubject(text)
                        if (text !== presenter.subject)
                            text = presenter.subject
                    }
                    onAccepted: messageEditor.forceActiveFocus()
                }
            }

            Heading { text: qsTr("Message") }
            SupportDecorated {
                objectName: "support.messageField"
                enabled: !presenter.textsLocked
                Layout.fillWidth: true
                style: sheet.style
                role: "field"
                fillWidth: true
                content: ParagraphEditor {
                    id: messageEditor
                    objectName: "support.message"
                    prompt: presenter.messagePrompt
                    // A long message stays out of JavaScript: the editor reads and writes it.
                    owner: presenter
                    ownerProperty: "body"
                    minimumLines: 5
                    style: sheet.style
                    Accessible.name: presenter.messageLabel
                }
            }

            Heading { text: qsTr("Attachments") }
            KeyButton {
                id: attachButton
                // The keys opened the chooser: they come back here, ring and all, once it
                // closes (Qt gives the focus back with no ring, before or after the chooser
                // reads as closed).
                property bool keysOpenedChooser: false
                function giveKeysBack() {
                    if (!keysOpenedChooser || chooser.visible || !activeFocus)
                        return
                    keysOpenedChooser = false
                    focusReason = Qt.TabFocusReason
                }
                objectName: "support.attach"
                text: qsTr("Attach Files")
                enabled: !presenter.attachLocked
                font: OrreryUIEnvironment.font("body")
                Accessible.name: text
                onClicked: {
                    keysOpenedChooser = visualFocus
                    chooser.open()
                }
                onActiveFocusChanged: giveKeysBack()
            }
            Repeater {
                objectName: "support.files"
                model: presenter.files
                delegate: RowLayout {
                    id: fileRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: fileRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font: OrreryUIEnvironment.font("body")
                        }
                        Caption { text: fileRow.modelData.size }
                        Caption {
                            visible: text.length > 0
                            text: fileRow.modelData.status
                            color: fileRow.modelData.failed ? OrreryUIEnvironment.alertColor : sheet.palette.windowText
                            opacity: fileRow.modelData.failed ? 1 : 0.7
                        }
                    }
                    KeyButton {
                        objectName: "support.remove." + fileRow.modelData.name
                        Layout.alignment: Qt.AlignTop
                        text: qsTr("Remove")
                        font: OrreryUIEnvironment.font("body")
                        Accessible.name: qsTr("Remove") + " " + fileRow.modelData.name
                        onClicked: presenter.removeFile(fileRow.modelData.id)
                    }
                }
            }
            Caption {
                text: qsTr("Selected files go to Tindle Support. Check them for private information before sending.")
            }

            Heading { text: qsTr("Diagnostic Logs") }
            KeySwitch {
                objectName: "support.includeLogs"
                visible: presenter.showsDiagnostics
                enabled: !presenter.attachLocked
                text: qsTr("Include Diagnostic Logs")
                checked: presenter.includeDiagnostics
                font: OrreryUIEnvironment.font("body")
                Accessible.name: text
                onToggled: {
                    presenter.includeDiagnostics = checked
                    checked = Qt.binding(() => presenter.includeDiagnostics)
                }
            }
            RowLayout {
                visible: presenter.showsDiagnostics && presenter.includeDiagnostics
                Layout.fillWidth: true
                spacing: 12
                Label {
                    textFormat: Text.PlainText
                    text: qsTr("Timeframe")
                    font: OrreryUIEnvironment.font("body")
                }
                KeyComboBox {
                    objectName: "support.timeframe"
                    Layout.fillWidth: true
                    model: presenter.timeframes
                    currentIndex: presenter.timeframeIndex
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: qsTr("Timeframe")
                    onActivated: index => presenter.timeframeIndex = index
                }
            }
            Caption {
                visible: presenter.showsDiagnostics && presenter.includeDiagnostics
                text: qsTr("Includes a device report and available logs. Credentials in generated text are redacted. Selected files keep their original contents.")
            }

            RowLayout {
                objectName: "support.progress"
                visible: presenter.progressText.length > 0
                spacing: 10
                BusyIndicator {
                    running: parent.visible
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                }
                Label {
                    textFormat: Text.PlainText
                    text: presenter.progressText
                    font: OrreryUIEnvironment.font("body")
                    // The form is disabled while it sends; what the send is doing still reads
                    // at full strength.
                    color: form.palette.active.windowText
                }
            }
            TextEdit {
                objectName: "support.error"
                visible: presenter.errorText.length > 0
                Layout.fillWidth: true
                text: presenter.errorText
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: OrreryUIEnvironment.alertColor
                font: OrreryUIEnvironment.font("body")
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Label {
                textFormat: Text.PlainText
                objectName: "support.note"
                visible: presenter.noteText.length > 0
                Layout.fillWidth: true
                text: presenter.noteText
                wrapMode: Text.Wrap
                font: OrreryUIEnvironment.font("callout")
            }
        }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: sheet.palette.mid
        }
        RowLayout {
            id: actions
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: 12
            Item { Layout.fillWidth: true }
            SupportDecorated {
                style: sheet.style
                role: "secondaryButton"
                content: KeyButton {
                    objectName: "support.cancel"
                    text: qsTr("Cancel")
                    flat: true
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: sheet.cancel()
                }
            }
            SupportDecorated {
                style: sheet.style
                role: "primaryButton"
                content: KeyButton {
                    objectName: "support.send"
                    text: presenter.sendTitle
                    enabled: presenter.canSend
                    highlighted: true
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: presenter.send()
                }
            }
        }
    }
    }

    SupportConfirmation {
        id: keepDraft
        objectName: "support.keepDraft"
        title: qsTr("Keep this draft?")
        firstText: qsTr("Keep Draft")
        firstObjectName: "support.keepDraft.keep"
        secondText: qsTr("Discard")
        secondObjectName: "support.keepDraft.discard"
        onFirst: sheet.close()
        onSecond: {
            presenter.discard()
            sheet.close()
        }
    }

    FileDialog {
        id: chooser
        objectName: "support.fileChooser"
        fileMode: FileDialog.OpenFiles
        currentFolder: OrreryUIEnvironment.fileChooserFolder()
        title: qsTr("Attach Files")
        onAccepted: presenter.addFiles(selectedFiles)
        onVisibleChanged: attachButton.giveKeysBack()
    }
}
