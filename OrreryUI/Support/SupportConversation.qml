import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// A ticket's conversation: its subject, reference and state, "Reply" and the close or reopen
// button, the messages newest first with their attachments, and "Load Older Messages", over
// "Done". Everything it shows is the presenter's reading of the model; while the sheet's window
// is the active one the ticket reloads every 15 seconds and is marked read as replies arrive.
// A reply is written in the composer, opened over the conversation. Every button answers
// Return and Enter as well as Space.
SupportSheet {
    id: sheet

    property QtObject model: null
    property string ticketID
    // The reply composer is open over the conversation.
    property bool replying: false
    // The system's file chooser is open over the reply composer.
    readonly property bool choosingFiles: replyLoader.item ? !!replyLoader.item.choosingFiles : false
    readonly property alias presenter: presenter
    readonly property alias closeQuestion: closeQuestion
    readonly property var replyComposer: replyLoader.item
    readonly property bool styled: !!style

    objectName: "support.conversation"
    minimumWidth: 560
    idealWidth: 680
    minimumHeight: 600

    onOpened: Qt.callLater(() => doneButton.forceActiveFocus())

    // How many of the thread's messages are made so far, newest first.
    property int shownMessages: 12
    Timer {
        interval: 16
        repeat: true
        running: sheet.shownMessages < messageRows.count
        onTriggered: sheet.shownMessages += 20
    }

    ConversationPresenter {
        id: presenter
        model: sheet.model
        ticketID: sheet.ticketID
        shown: sheet.opened
        window: frame.hostWindow
    }

    function reply() {
        presenter.reply()
        sheet.replying = true
    }

    function closeOrReopen() {
        if (presenter.closeAction() === "confirm")
            closeQuestion.open()
    }

    // The text colour of the sheet's labels, and the same faded for secondary text.
    readonly property color foreground: probe.color
    readonly property color secondary: Qt.rgba(foreground.r, foreground.g, foreground.b, 0.7)

    component Failure: TextEdit {
        Layout.fillWidth: true
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: OrreryUIEnvironment.alertColor
        font: OrreryUIEnvironment.font("body")
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // As tall as the sheet can be in the window: the thread scrolls between the title and "Done".
    content: Item {
        id: frame
        objectName: "support.conversation.frame"
        readonly property var hostWindow: Window.window
        readonly property real naturalHeight: titleLabel.implicitHeight + 40 + 2 + column.implicitHeight + 40
                                              + actions.implicitHeight + 40
        implicitWidth: 680
        implicitHeight: sheet.parent ? Math.min(Math.max(naturalHeight, sheet.minimumHeight), sheet.roomHeight)
                                     : naturalHeight

        // The keys no control takes scroll the thread (then the sheet, at the thread's ends).
        KeyScroller {
            id: threadScroller
            area: scroll.contentItem
        }
        Keys.onPressed: event => threadScroller.handle(event)

        Label {
            textFormat: Text.PlainText
            id: probe
            visible: false
            Accessible.ignored: true
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Label {
                textFormat: Text.PlainText
                id: titleLabel
                Layout.fillWidth: true
                Layout.margins: 20
                text: qsTr("Support Ticket")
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
                id: scroll
                objectName: "support.conversation.scroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                contentHeight: column.implicitHeight + 40
                clip: true
                ScrollBar.vertical.policy: contentHeight > height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                // Tab keeps the control it reaches in view.
                FocusFollower { area: scroll.contentItem }

                // A failure that comes up below the fold scrolls into view, so a grown-up who
                // pressed a button at the top sees what went wrong.
                function reveal(item) {
                    Qt.callLater(() => {
                        const flick = scroll.contentItem
                        const bottom = column.y + item.y + item.height + 20
                        if (!item.visible || bottom <= flick.contentY + flick.height) return
                        flick.contentY = Math.max(0, Math.min(bottom, scroll.contentHeight) - flick.height)
                    })
                }

                ColumnLayout {
                    id: column
                    objectName: "support.conversation.content"
                    x: 20
                    y: 20
                    width: scroll.availableWidth - 40
                    spacing: 18

                    RowLayout {
                        objectName: "support.ticketLoading"
                        visible: presenter.content.indexOf("loading") >= 0
                        spacing: 10
                        BusyIndicator {
                            running: parent.visible
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: qsTr("Loading ticket\u2026")
                            font: OrreryUIEnvironment.font("body")
                        }
                    }

                    ColumnLayout {
                        objectName: "support.thread"
                        visible: presenter.content.indexOf("thread") >= 0
                        Layout.fillWidth: true
                        spacing: 18

                        Label {
                            objectName: "support.ticketSubject"
                            Layout.fillWidth: true
                            text: presenter.subject
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: {
                                const f = OrreryUIEnvironment.font("title2")
                                f.bold = true
                                return f
                            }
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Label {
                                objectName: "support.reference"
                                Layout.fillWidth: true
                                text: presenter.reference
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: {
                                    const f = OrreryUIEnvironment.font("monospaced")
                                    f.pixelSize = OrreryUIEnvironment.pixelSize("callout")
                                    return f
                                }
                            }
                            Label {
                                textFormat: Text.PlainText
                                objectName: "support.status"
                                text: presenter.statusText
                                font: OrreryUIEnvironment.font("body")
                            }
                        }
                        // Side by side, centred on one line whatever height each look gives them.
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            SupportDecorated {
                                style: sheet.style
                                role: "primaryButton"
                                content: KeyButton {
                                    id: replyButton
                                    objectName: "support.reply"
                                    text: qsTr("Reply")
                                    highlighted: true
                                    font: OrreryUIEnvironment.font("body")
                                    Accessible.name: text
                                    onClicked: sheet.reply()
                                    // The symbol is the button's own icon: the style tints it
                                    // like the label and sets it before the label, inside
                                    // whatever padding the button's look gives it.
                                    icon.source: glyph.source
                                    icon.width: font.pixelSize
                                    icon.height: font.pixelSize
                                    display: AbstractButton.TextBesideIcon
                                    SupportSymbol {
                                        id: glyph
                                        visible: false
                                        name: "arrowshape.turn.up.left"
                                        Accessible.ignored: true
                                    }
                                }
                            }
                            KeyButton {
                                objectName: "support.closeTicket"
                                text: presenter.closeTitle
                                enabled: presenter.closeEnabled
                                font: OrreryUIEnvironment.font("body")
                                Accessible.name: text
                                onClicked: sheet.closeOrReopen()
                            }
                        }

                        Repeater {
                            id: messageRows
                            objectName: "support.messages"
                            model: presenter.messages
                            // The newest messages are made with the sheet; the older ones twenty
                            // a frame after it, so a long thread opens at once.
                            delegate: Loader {
                                id: message
                                required property int index
                                required property string messageID
                                required property string author
                                required property string date
                                required property string body
                                required property var files
                                Layout.fillWidth: true
                                active: index < sheet.shownMessages
                                sourceComponent: Component {
                                    SupportDecorated {
                                        style: sheet.style
                                        role: "panel"
                                        fillWidth: true
                                        content: Item {
                                            objectName: "support.message." + message.messageID
                                            readonly property real inset: sheet.styled ? 0 : 12
                                            implicitWidth: rows.implicitWidth + 2 * inset
                                            implicitHeight: rows.implicitHeight + 2 * inset
                                            Rectangle {
                                                anchors.fill: parent
                                                visible: !sheet.styled
                                                radius: 12
                                                color: Qt.rgba(sheet.palette.mid.r, sheet.palette.mid.g, sheet.palette.mid.b, 0.35)
                                            }
                                            ColumnLayout {
                                                id: rows
                                                x: parent.inset
                                                y: parent.inset
                                                width: parent.width - 2 * parent.inset
                                                spacing: 8
                                                RowLayout {
                                                    Layout.fillWidth: true
                                                    spacing: 8
                                                    Label {
                                                        textFormat: Text.PlainText
                                                        objectName: "support.author"
                                                        Layout.fillWidth: true
                                                        text: message.author
                                                        elide: Text.ElideRight
                                                        font: OrreryUIEnvironment.font("headline")
                                                    }
                                                    Label {
                                                        textFormat: Text.PlainText
                                                        objectName: "support.date"
                                                        visible: text.length > 0
                                                        text: message.date
                                                        color: sheet.secondary
                                                        font: OrreryUIEnvironment.font("caption")
                                                    }
                                                }
                                                TextEdit {
                                                    objectName: "support.body"
                                                    Layout.fillWidth: true
                                                    // A message of attachments only (diagnostics sent
                                                    // on their own) leaves no blank line.
                                                    visible: text.length > 0
                                                    text: message.body
                                                    textFormat: TextEdit.PlainText
                                                    readOnly: true
                                                    selectByMouse: true
                                                    wrapMode: TextEdit.Wrap
                                                    color: sheet.foreground
                                                    selectionColor: sheet.palette.highlight
                                                    selectedTextColor: sheet.palette.highlightedText
                                                    font: OrreryUIEnvironment.font("body")
                                                    Accessible.role: Accessible.StaticText
                                                    Accessible.name: text
                                                }
                                                Repeater {
                                                    model: message.files
                                                    delegate: RowLayout {
                                                        id: fileRow
                                                        required property var modelData
                                                        objectName: "support.file." + modelData.id
                                                        Layout.fillWidth: true
                                                        spacing: 8
                                                        SupportSymbol {
                                                            name: "paperclip"
                                                            pointSize: OrreryUIEnvironment.pixelSize("body")
                                                            color: sheet.foreground
                                                            Accessible.ignored: true
                                                        }
                                                        // The name takes the room there is, cut in the middle
                                                        // when it needs more.
                                                        Label {
                                                            objectName: "support.fileTitle"
                                                            Layout.fillWidth: true
                                                            text: fileRow.modelData.title
                                                            textFormat: Text.PlainText
                                                            elide: Text.ElideMiddle
                                                            font: OrreryUIEnvironment.font("body")
                                                        }
                                                        Label {
                                                            textFormat: Text.PlainText
                                                            objectName: "support.fileSize"
                                                            text: fileRow.modelData.size
                                                            color: sheet.secondary
                                                            font: OrreryUIEnvironment.font("caption")
                                                        }
                                                        KeyButton {
                                                            objectName: "support.download." + fileRow.modelData.id
                                                            visible: fileRow.modelData.button.length > 0
                                                            text: fileRow.modelData.button
                                                            enabled: fileRow.modelData.enabled
                                                            font: OrreryUIEnvironment.font("body")
                                                            Accessible.name: fileRow.modelData.accessibleName
                                                            onClicked: presenter.download(fileRow.modelData.id)
                                                        }
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        KeyButton {
                            objectName: "support.loadOlder"
                            visible: presenter.showsLoadOlder
                            text: qsTr("Load Older Messages")
                            font: OrreryUIEnvironment.font("body")
                            Accessible.name: text
                            onClicked: presenter.loadOlder()
                        }
                    }

                    Failure {
                        objectName: "support.ticketError"
                        // With the Try Again button under it.
                        onVisibleChanged: scroll.reveal(ticketTryAgain)
                        onTextChanged: scroll.reveal(ticketTryAgain)
                        visible: presenter.content.indexOf("error") >= 0
                        text: presenter.ticketError
                    }
                    KeyButton {
                        id: ticketTryAgain
                        objectName: "support.ticketTryAgain"
                        visible: presenter.content.indexOf("error") >= 0
                        text: qsTr("Try Again")
                        font: OrreryUIEnvironment.font("body")
                        Accessible.name: text
                        onClicked: presenter.tryAgain()
                    }
                    Failure {
                        objectName: "support.downloadError"
                        onVisibleChanged: scroll.reveal(this)
                        onTextChanged: scroll.reveal(this)
                        visible: presenter.content.indexOf("downloadError") >= 0
                        text: presenter.downloadError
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
                Item { Layout.fillWidth: true }
                KeyButton {
                    id: doneButton
                    objectName: "support.done"
                    text: qsTr("Done")
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: sheet.close()
                }
            }
        }
    }

    SupportConfirmation {
        id: closeQuestion
        objectName: "support.closeQuestion"
        title: qsTr("Close this ticket?")
        message: qsTr("Your conversation stays available. You can reopen the ticket later.")
        firstText: qsTr("Cancel")
        firstObjectName: "support.closeQuestion.cancel"
        secondText: qsTr("Close Ticket")
        secondObjectName: "support.closeQuestion.close"
        destructive: false
        onSecond: presenter.confirmClose()
    }

    // The composer is made when a reply begins and goes when it closes.
    Loader {
        id: replyLoader
        active: sheet.replying
        sourceComponent: SupportComposer {
            model: sheet.model
            style: sheet.style
            isNew: false
            z: sheet.z + 1
            onClosed: sheet.replying = false
            Component.onCompleted: open()
        }
    }
}
