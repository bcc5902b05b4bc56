import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The sheet that sends the saved logs: what happened, the time frame, an optional reply
// address, Cancel and Send. Send awaits the model's send and closes the sheet only when the
// report went out; while it runs the form and Cancel are disabled and the sheet stays.
SupportSheet {
    id: sheet

    property QtObject model: null
    readonly property alias presenter: presenter
    readonly property bool styled: !!style

    objectName: "support.sendSheet"
    busy: presenter.busy
    minimumWidth: 460
    idealWidth: 460
    minimumHeight: styled ? 480 : 400

    onOpened: {
        Qt.callLater(() => descriptionEditor.editor.forceActiveFocus())
        if (presenter.showsError)
            revealError()
    }

    // The error of a failed send stands below the groups: when it appears, the groups scroll
    // to their end (and stay there while their height settles) until the grown-up scrolls them,
    // so it is seen above the buttons.
    property bool revealingError: false
    readonly property bool showsError: presenter.showsError
    onShowsErrorChanged: if (showsError) revealError()
    function revealError() {
        revealingError = true
        Qt.callLater(scrollGroupsToEnd)
    }
    function scrollGroupsToEnd() {
        const flick = formScroll.contentItem
        if (flick)
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
    }
    Connections {
        target: formScroll.contentItem
        function onContentHeightChanged() { if (sheet.revealingError) sheet.scrollGroupsToEnd() }
        function onHeightChanged() { if (sheet.revealingError) sheet.scrollGroupsToEnd() }
        function onMovementStarted() { sheet.revealingError = false }
    }

    DiagnosticSendSheetPresenter {
        id: presenter
        model: sheet.model
        onSendFinished: sent => {
            if (sent)
                sheet.close()
        }
    }

    // A group of the form: a card of its own without a style, the style's panel with one.
    component Group: SupportDecorated {
        id: group
        property string name
        default property alias rows: column.data
        Layout.fillWidth: true
        style: sheet.style
        role: "panel"
        fillWidth: true
        content: Item {
            objectName: group.name
            readonly property real inset: sheet.styled ? 0 : 14
            implicitWidth: column.implicitWidth + 2 * inset
            implicitHeight: column.implicitHeight + 2 * inset
            Rectangle {
                anchors.fill: parent
                visible: !sheet.styled
                radius: 10
                color: sheet.palette.base
                border.width: 1
                border.color: sheet.palette.mid
            }
            ColumnLayout {
                id: column
                x: parent.inset
                y: parent.inset
                width: parent.width - 2 * parent.inset
                spacing: sheet.styled ? 16 : 10
            }
        }
    }

    // As tall as everything in it, but never taller than the sheet the window has room for:
    // the groups scroll between the title and the buttons, which stay in view.
    content: Item {
        objectName: "support.sendSheet.form"
        readonly property real naturalHeight: title.implicitHeight + title.Layout.topMargin + title.Layout.bottomMargin
                                              + formScroll.contentHeight + (sheet.styled ? 0 : divider.implicitHeight)
                                              + actions.implicitHeight + 2 * actions.Layout.margins
        implicitWidth: 460
        implicitHeight: sheet.roomHeight > 0 ? Math.min(naturalHeight, sheet.roomHeight) : naturalHeight

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            textFormat: Text.PlainText
            id: title
            Layout.fillWidth: true
            Layout.topMargin: sheet.styled ? 20 : 16
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: sheet.styled ? 20 : 12
            text: presenter.title
            horizontalAlignment: sheet.styled ? Text.AlignLeft : Text.AlignHCenter
            font: {
                const f = OrreryUIEnvironment.font(sheet.styled ? "title2" : "headline")
                f.bold = true
                return f
            }
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        ScrollView {
            id: formScroll
            objectName: "support.sendSheet.scroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            contentHeight: groups.implicitHeight + 20
            clip: true
            enabled: presenter.inputsEnabled
            ScrollBar.vertical.policy: contentHeight > height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            // Tab keeps the control it reaches in view.
            FocusFollower { area: formScroll.contentItem }

        ColumnLayout {
            id: groups
            x: 20
            width: formScroll.availableWidth - 40
            spacing: sheet.styled ? 20 : 14

            Group {
                name: "support.sendSheet.description"
                Label {
                    textFormat: Text.PlainText
                    text: presenter.descriptionTitle
                    font: OrreryUIEnvironment.font("headline")
                    Accessible.role: Accessible.Heading
                }
                SupportDecorated {
                    Layout.fillWidth: true
                    style: sheet.style
                    role: "field"
                    fillWidth: true
                    content: ParagraphEditor {
                        id: descriptionEditor
                        objectName: "support.description"
                        prompt: presenter.descriptionTitle
                        text: presenter.description
                        minimumLines: 5
                        maximumLines: 10
                        style: sheet.style
                        Accessible.name: presenter.descriptionTitle
                        onEdited: text => presenter.description = text
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "support.counter"
                    visible: presenter.showsCounter
                    Layout.alignment: Qt.AlignRight
                    text: presenter.counterText
                    color: sheet.palette.placeholderText
                    font: OrreryUIEnvironment.font("caption")
                }
            }

            Group {
                name: "support.sendSheet.details"
                Label {
                    textFormat: Text.PlainText
                    text: presenter.timeframeTitle
                    font: OrreryUIEnvironment.font("headline")
                    Accessible.role: Accessible.Heading
                }
                KeyComboBox {
                    objectName: "support.period"
                    Layout.fillWidth: true
                    model: presenter.timeframes
                    currentIndex: presenter.timeframeIndex
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: presenter.timeframeTitle
                    onActivated: index => presenter.timeframeIndex = index
                }
                Label {
                    textFormat: Text.PlainText
                    text: presenter.emailTitle
                    font: OrreryUIEnvironment.font("headline")
                    Accessible.role: Accessible.Heading
                }
                SupportDecorated {
                    Layout.fillWidth: true
                    style: sheet.style
                    role: "field"
                    fillWidth: true
                    content: TextField {
                        objectName: "support.email"
                        text: presenter.email
                        placeholderText: presenter.emailPrompt
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
                        font: OrreryUIEnvironment.font("body")
                        // Selected text in the window colour: the highlighted-text colour is light, for list rows.
                        selectedTextColor: palette.window
                        Accessible.name: presenter.emailTitle
                        onTextEdited: presenter.email = text
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "support.hint"
                    visible: presenter.showsHint
                    Layout.fillWidth: true
                    text: presenter.hintText
                    wrapMode: Text.Wrap
                    color: OrreryUIEnvironment.alertColor
                    font: OrreryUIEnvironment.font("caption")
                }
            }

            Label {
                textFormat: Text.PlainText
                objectName: "support.error"
                visible: presenter.showsError
                Layout.fillWidth: true
                text: presenter.errorText
                wrapMode: Text.Wrap
                color: OrreryUIEnvironment.alertColor
                font: OrreryUIEnvironment.font("body")
            }
        }
        }

        Rectangle {
            id: divider
            visible: !sheet.styled
            Layout.fillWidth: true
            implicitHeight: 1
            color: sheet.palette.mid
        }

        RowLayout {
            id: actions
            Layout.fillWidth: true
            Layout.margins: sheet.styled ? 20 : 16
            spacing: sheet.styled ? 12 : 8

            Item { Layout.fillWidth: true }
            BusyIndicator {
                visible: presenter.busy
                running: visible
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
            }
            SupportDecorated {
                style: sheet.style
                role: "secondaryButton"
                content: KeyButton {
                    objectName: "support.cancel"
                    text: presenter.cancelTitle
                    enabled: presenter.cancelEnabled
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: sheet.close()
                }
            }
            SupportDecorated {
                style: sheet.style
                role: "primaryButton"
                content: KeyButton {
                    objectName: "support.send"
                    text: presenter.sendTitle
                    enabled: presenter.sendEnabled
                    highlighted: true
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: presenter.send()
                }
            }
        }
    }
    }
}
