import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The support desk: "New Ticket", the notices, the tickets with their filter, the reply
// notifications, the diagnostic logs and the guest note, in one scrolling column. The list
// and the notification status load while the screen is shown. The sheet follows the model's
// presentation: the composer for a new ticket, the conversation for a ticket.
Item {
    id: view

    property QtObject model: null
    property var style: null
    // The system's file chooser is open over the composer.
    readonly property bool choosingFiles: sheetLoader.item ? !!sheetLoader.item.choosingFiles : false
    readonly property alias presenter: presenter
    readonly property alias sheet: sheetLoader.item
    readonly property alias column: column
    // What scrolls the screen when it is given less height than it needs: a host keeps the
    // control the keyboard moves to in view with it.
    readonly property Item scrollArea: scroll.contentItem
    readonly property bool styled: !!style
    // How many ticket rows are made at once (more than the window shows; the host may scroll
    // the whole screen), and the height of a made row, which a row still being made holds.
    readonly property int rowsMadeAtOnce: Math.max(12, Math.ceil((Window.height > 0 ? Window.height : 1080) / 40))
    property real rowHeight: 0

    objectName: "support.screen"
    implicitWidth: 560
    implicitHeight: column.implicitHeight + 2 * column.inset

    SupportScreenPresenter {
        id: presenter
        model: view.model
        active: view.visible && view.enabled
    }

    SystemPalette { id: colours }

    // The text colour the host gives the screen's labels, and the same faded for secondary text.
    readonly property color foreground: probe.color
    readonly property color secondary: Qt.rgba(foreground.r, foreground.g, foreground.b, 0.7)

    // The keys no control took read the column, whose last part (the logging status and the
    // guest note) holds no control; at its ends they go on to the host.
    KeyScroller {
        id: keyScroller
        area: scroll.contentItem
    }
    Keys.onPressed: event => keyScroller.handle(event)

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: contentHeight > availableHeight + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

        ColumnLayout {
            id: column
            readonly property real inset: 16
            x: inset
            y: inset
            width: scroll.availableWidth - 2 * inset
            spacing: 20

            Label {
                textFormat: Text.PlainText
                id: probe
                visible: false
                Layout.maximumHeight: 0
                Accessible.ignored: true
            }

            SupportDecorated {
                style: view.style
                role: "primaryButton"
                content: KeyButton {
                    objectName: "support.newTicket"
                    text: qsTr("New Ticket")
                    icon.name: "document-new"
                    enabled: presenter.canCreateTickets
                    highlighted: true
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: presenter.newTicket()
                }
            }

            Label {
                textFormat: Text.PlainText
                objectName: "support.unavailable"
                visible: presenter.rows.indexOf("unavailable") >= 0
                Layout.fillWidth: true
                text: qsTr("New support tickets are currently unavailable. You can still read and reply to existing tickets.")
                wrapMode: Text.Wrap
                color: view.secondary
                font: OrreryUIEnvironment.font("callout")
            }

            RowLayout {
                objectName: "support.moved"
                visible: presenter.rows.indexOf("moved") >= 0
                Layout.fillWidth: true
                spacing: 8
                SupportSymbol {
                    name: "tray.and.arrow.down"
                    pointSize: OrreryUIEnvironment.pixelSize("callout")
                    color: view.foreground
                    Accessible.ignored: true
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: presenter.movedText
                    wrapMode: Text.Wrap
                    font: OrreryUIEnvironment.font("callout")
                }
                KeyButton {
                    objectName: "support.dismissMoved"
                    text: qsTr("Dismiss")
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: presenter.dismissMoved()
                }
            }

            Panel {
                name: "support.tickets"
                spacing: 12

                Loader {
                    Layout.fillWidth: true
                    sourceComponent: view.style && view.style.ticketFilter ? view.style.ticketFilter : builtInFilter
                    onLoaded: {
                        if (item.filter !== undefined)
                            item.filter = presenter
                        item.objectName = "support.filter"
                    }
                }

                RowLayout {
                    visible: presenter.showsSignInHint
                    Layout.fillWidth: true
                    spacing: 8
                    SupportSymbol {
                        name: "person.crop.circle.badge.exclamationmark"
                        pointSize: OrreryUIEnvironment.pixelSize("callout")
                        color: view.foreground
                        Accessible.ignored: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "support.signInHint"
                        Layout.fillWidth: true
                        text: qsTr("Sign in to see your earlier tickets.")
                        wrapMode: Text.Wrap
                        font: OrreryUIEnvironment.font("callout")
                    }
                }

                RowLayout {
                    objectName: "support.loading"
                    visible: presenter.listState === "loading"
                    spacing: 10
                    BusyIndicator {
                        running: parent.visible
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: qsTr("Loading tickets\u2026")
                        font: OrreryUIEnvironment.font("body")
                    }
                }

                ColumnLayout {
                    objectName: "support.empty"
                    visible: presenter.listState === "empty"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    spacing: 6
                    SupportSymbol {
                        name: "questionmark.bubble"
                        pointSize: 2 * OrreryUIEnvironment.pixelSize("title2")
                        color: view.secondary
                        Layout.alignment: Qt.AlignHCenter
                        Accessible.ignored: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: qsTr("No support tickets yet")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font: {
                            const f = OrreryUIEnvironment.font("title3")
                            f.bold = true
                            return f
                        }
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: qsTr("Ask a question or report a problem with New Ticket.")
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: view.secondary
                        font: OrreryUIEnvironment.font("callout")
                    }
                }

                Repeater {
                    objectName: "support.ticketRows"
                    model: presenter.ticketRowModel
                    // The rows a first screen shows are made at once; the rest are made while
                    // the window is idle, each holding the height of a made row meanwhile, so
                    // a long list or a page of "Load More" never holds up a frame.
                    delegate: Loader {
                        id: ticketRow
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.preferredHeight: status === Loader.Ready ? -1 : view.rowHeight
                        asynchronous: index >= view.rowsMadeAtOnce
                        onLoaded: view.rowHeight = item.implicitHeight
                        sourceComponent: ticketRowLook
                    }
                }

                KeyButton {
                    objectName: "support.loadMore"
                    visible: presenter.showsLoadMore
                    text: qsTr("Load More")
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: presenter.loadMore()
                }
            }

            RowLayout {
                visible: presenter.rows.indexOf("listError") >= 0
                Layout.fillWidth: true
                spacing: 8
                SupportSymbol {
                    name: "exclamationmark.triangle"
                    pointSize: OrreryUIEnvironment.pixelSize("body")
                    color: OrreryUIEnvironment.alertColor
                    Layout.alignment: Qt.AlignTop
                    Accessible.ignored: true
                }
                TextEdit {
                    objectName: "support.listError"
                    Layout.fillWidth: true
                    text: presenter.listError
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: OrreryUIEnvironment.alertColor
                    font: OrreryUIEnvironment.font("body")
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            KeyButton {
                objectName: "support.tryAgain"
                visible: presenter.rows.indexOf("listError") >= 0
                text: qsTr("Try Again")
                font: OrreryUIEnvironment.font("body")
                Accessible.name: text
                onClicked: presenter.tryAgain()
            }

            Panel {
                name: "support.notificationsSection"
                spacing: 8
                Heading { text: qsTr("Notifications"); symbol: "bell" }
                Label {
                    textFormat: Text.PlainText
                    objectName: "support.notificationStatus"
                    Layout.fillWidth: true
                    text: presenter.notificationLine
                    wrapMode: Text.Wrap
                    color: view.secondary
                    font: OrreryUIEnvironment.font("callout")
                }
                KeyButton {
                    objectName: "support.notifications"
                    text: presenter.notificationButton
                    enabled: presenter.notificationButtonEnabled
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: presenter.notificationAction()
                }
                KeyButton {
                    objectName: "support.website"
                    text: qsTr("Open Support Website")
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onClicked: presenter.openWebsite()
                }
            }

            Panel {
                name: "support.diagnosticsSection"
                visible: presenter.rows.indexOf("diagnostics") >= 0
                spacing: 8
                Heading { text: qsTr("Diagnostics"); symbol: "stethoscope" }
                KeySwitch {
                    objectName: "support.logging"
                    text: qsTr("Save Diagnostic Logs")
                    checked: presenter.loggingOn
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onToggled: {
                        presenter.setLogging(checked)
                        checked = Qt.binding(() => presenter.loggingOn)
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "support.loggingStatus"
                    Layout.fillWidth: true
                    text: presenter.loggingStatus
                    wrapMode: Text.Wrap
                    color: view.secondary
                    font: OrreryUIEnvironment.font("caption")
                }
                KeyButton {
                    objectName: "support.deleteLogs"
                    text: qsTr("Delete Saved Logs")
                    enabled: presenter.canDeleteLogs
                    font: OrreryUIEnvironment.font("body")
                    palette.buttonText: enabled ? OrreryUIEnvironment.alertColor : OrreryUIEnvironment.disabledAlertColor
                    Accessible.name: text
                    onClicked: deleteConfirmation.open()
                }
            }

            Label {
                textFormat: Text.PlainText
                objectName: "support.guestNote"
                visible: presenter.rows.indexOf("guestNote") >= 0
                Layout.fillWidth: true
                text: qsTr("These tickets are saved for this installation. Sign in to access them on other devices.")
                wrapMode: Text.Wrap
                color: view.secondary
                font: OrreryUIEnvironment.font("caption")
            }
        }
    }

    // A section of the column: a card of its own without a style, the style's panel with one.
    component Panel: SupportDecorated {
        id: panel
        property string name
        property alias spacing: rows.spacing
        default property alias rows: rows.data
        Layout.fillWidth: true
        style: view.style
        role: "panel"
        fillWidth: true
        content: Item {
            objectName: panel.name
            readonly property real inset: view.styled ? 0 : 12
            implicitWidth: rows.implicitWidth + 2 * inset
            implicitHeight: rows.implicitHeight + 2 * inset
            Rectangle {
                anchors.fill: parent
                visible: !view.styled
                radius: 12
                color: Qt.rgba(colours.mid.r, colours.mid.g, colours.mid.b, 0.35)
            }
            ColumnLayout {
                id: rows
                x: parent.inset
                y: parent.inset
                width: parent.width - 2 * parent.inset
            }
        }
    }

    // A ticket row, made in its Loader (the Repeater's delegate).
    Component {
        id: ticketRowLook
        ColumnLayout {
            id: ticketRow
            // The row's map, from the Loader the row is made in.
            readonly property var row: parent && parent.modelData ? parent.modelData : ({})
            spacing: 12

            ItemDelegate {
                id: rowButton
                objectName: "support.ticket." + ticketRow.row.id
                Layout.fillWidth: true
                padding: 4
                // A delegate takes no focus of its own; a row is opened by keys as by a click.
                focusPolicy: Qt.StrongFocus
                Accessible.name: (ticketRow.row.unread ? qsTr("Unread reply") + ", " : "")
                                 + ticketRow.row.subject + ", " + ticketRow.row.status
                onClicked: presenter.openTicket(ticketRow.row.id)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                background: Rectangle {
                    radius: 6
                    color: rowButton.down ? Qt.rgba(0.5, 0.5, 0.5, 0.2) : "transparent"
                    border.width: rowButton.visualFocus ? 2 : 0
                    border.color: rowButton.palette.highlight
                }
                contentItem: ColumnLayout {
                    spacing: 5
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        SupportSymbol {
                            objectName: "support.unread"
                            visible: ticketRow.row.unread
                            name: "circle.fill"
                            pointSize: OrreryUIEnvironment.pixelSize("caption2")
                            color: colours.highlight
                            Accessible.name: qsTr("Unread reply")
                        }
                        Label {
                            Layout.fillWidth: true
                            text: ticketRow.row.subject
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: OrreryUIEnvironment.font("headline")
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: ticketRow.row.status
                            color: view.secondary
                            font: OrreryUIEnvironment.font("caption")
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: ticketRow.row.reference
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: view.secondary
                            font: OrreryUIEnvironment.font("monospaced")
                        }
                        Label {
                            textFormat: Text.PlainText
                            visible: text.length > 0
                            text: ticketRow.row.date
                            color: view.secondary
                            font: OrreryUIEnvironment.font("caption")
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Qt.rgba(view.foreground.r, view.foreground.g, view.foreground.b, 0.2)
            }
        }
    }

    component Heading: RowLayout {
        property alias text: title.text
        property alias symbol: mark.name
        spacing: 8
        SupportSymbol {
            id: mark
            pointSize: OrreryUIEnvironment.pixelSize("headline")
            color: view.foreground
            Accessible.ignored: true
        }
        Label {
            textFormat: Text.PlainText
            id: title
            font: OrreryUIEnvironment.font("headline")
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    Component {
        id: builtInFilter
        RowLayout {
            property QtObject filter: null
            spacing: 8
            Label {
                textFormat: Text.PlainText
                text: qsTr("Tickets")
                font: OrreryUIEnvironment.font("body")
            }
            TabBar {
                id: tabs
                Layout.fillWidth: true
                currentIndex: presenter.showsClosed ? 1 : 0
                Accessible.name: qsTr("Tickets")
                FilterSegment {
                    objectName: "support.filter.active"
                    text: qsTr("Active")
                    onClicked: presenter.showsClosed = false
                }
                FilterSegment {
                    objectName: "support.filter.closed"
                    text: qsTr("Closed")
                    onClicked: presenter.showsClosed = true
                }
            }
        }
    }

    // A segment of the filter, drawn as a segmented picker's: the chosen one in the button
    // colour, the other in the field colour. The Basic style draws the current tab in the
    // window's colour and the others in `dark`, which does not tell them apart on every window,
    // and draws no focus: the segment the keyboard moved to is outlined as a button is.
    component FilterSegment: TabButton {
        id: segment
        font: OrreryUIEnvironment.font("body")
        palette.window: tabs.palette.button
        palette.windowText: tabs.palette.buttonText
        palette.dark: tabs.palette.base
        palette.brightText: tabs.palette.text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Rectangle {
            objectName: segment.objectName + ".focus"
            anchors.fill: parent
            visible: segment.visualFocus
            color: "transparent"
            border.width: 2
            border.color: segment.palette.highlight
        }
    }

    SupportConfirmation {
        id: deleteConfirmation
        objectName: "support.deleteLogsConfirmation"
        title: qsTr("Delete saved logs?")
        message: qsTr("Logs already sent to Support are not affected.")
        firstText: qsTr("Cancel")
        firstObjectName: "support.deleteLogs.cancel"
        secondText: qsTr("Delete Saved Logs")
        secondObjectName: "support.deleteLogs.confirm"
        onSecond: presenter.deleteSavedLogs()
    }

    // The sheet is made anew for each presentation and closes with it.
    Loader {
        id: sheetLoader
        property string identity: presenter.sheetIdentity
        active: false
        onIdentityChanged: reload()
        Component.onCompleted: reload()
        function reload() {
            active = false
            sourceComponent = presenter.sheet === "newTicket" ? composer
                            : presenter.sheet === "ticket" ? conversation : null
            active = sourceComponent !== null
        }
    }

    Component {
        id: composer
        SupportComposer {
            model: view.model
            style: view.style
            isNew: true
            // Only its own presentation: a ticket shown meanwhile keeps its sheet.
            onClosed: if (view.presenter.sheetIdentity === "new-ticket") view.presenter.closeSheet()
            Component.onCompleted: open()
        }
    }

    Component {
        id: conversation
        SupportConversation {
            model: view.model
            style: view.style
            // Its ticket is the one presented when it was made; another ticket makes a new sheet.
            onClosed: if (view.presenter.sheetTicketID === ticketID) view.presenter.closeSheet()
            Component.onCompleted: {
                ticketID = view.presenter.sheetTicketID
                open()
            }
        }
    }
}
