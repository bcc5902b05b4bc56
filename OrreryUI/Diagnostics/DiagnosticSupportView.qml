import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The diagnostics block: the switch that saves diagnostic logs, "Send Logs…" while the
// service takes reports, the reference of the report sent last and the storage warning. It
// opens the send sheet with its own style. Each appearance refreshes the logging status.
Item {
    id: view

    property QtObject model: null
    property var style: null
    readonly property alias presenter: presenter
    readonly property alias sendSheet: sheet

    objectName: "support.diagnostics"
    implicitWidth: 440
    implicitHeight: panel.implicitHeight

    DiagnosticSupportViewPresenter {
        id: presenter
        model: view.model
    }

    onVisibleChanged: if (visible) presenter.refresh()
    Component.onCompleted: if (visible) presenter.refresh()

    SystemPalette { id: colours }

    Rectangle {
        anchors.fill: panel
        visible: !view.style
        radius: 10
        color: colours.base
        border.width: 1
        border.color: colours.mid
    }

    SupportDecorated {
        id: panel
        width: view.width
        style: view.style
        role: "panel"
        fillWidth: true
        content: Item {
            id: box
            objectName: "support.diagnostics.rows"
            readonly property real inset: view.style ? 0 : 16
            implicitWidth: rows.implicitWidth + 2 * inset
            implicitHeight: rows.implicitHeight + 2 * inset

            ColumnLayout {
                id: rows
                x: box.inset
                y: box.inset
                width: box.width - 2 * box.inset
                spacing: view.style ? 16 : 12

                KeySwitch {
                    id: logging
                    objectName: "support.logging"
                    text: presenter.loggingTitle
                    checked: presenter.loggingOn
                    font: OrreryUIEnvironment.font("body")
                    Accessible.name: text
                    onToggled: {
                        presenter.setLogging(checked)
                        checked = Qt.binding(() => presenter.loggingOn)
                    }
                }

                Loader {
                    Layout.fillWidth: true
                    active: presenter.showsCompose
                    visible: active
                    sourceComponent: SupportDecorated {
                        style: view.style
                        role: "primaryButton"
                        content: KeyButton {
                            objectName: "support.compose"
                            text: presenter.composeTitle
                            enabled: presenter.composeEnabled
                            highlighted: true
                            font: OrreryUIEnvironment.font("body")
                            Accessible.name: text
                            onClicked: {
                                presenter.compose()
                                sheet.open()
                            }
                        }
                    }
                }

                RowLayout {
                    visible: presenter.showsSent
                    Layout.fillWidth: true
                    spacing: 12
                    Label {
                        textFormat: Text.PlainText
                        id: sentTitle
                        text: presenter.sentTitle
                        font: OrreryUIEnvironment.font("body")
                    }
                    Item { Layout.fillWidth: true }
                    TextEdit {
                        objectName: "support.sent"
                        text: presenter.sentReference
                        readOnly: true
                        selectByMouse: true
                        // The label's colour, which follows the host's palette (a dark host's
                        // light text), where the system palette's would not.
                        color: sentTitle.color
                        font: OrreryUIEnvironment.font("monospaced")
                        Accessible.name: presenter.sentTitle + " " + text
                    }
                }

                RowLayout {
                    visible: presenter.showsStorageIssue
                    Layout.fillWidth: true
                    spacing: 8
                    SupportSymbol {
                        name: "exclamationmark.triangle"
                        pointSize: OrreryUIEnvironment.pixelSize("callout")
                        color: "#c77700"
                        Layout.alignment: Qt.AlignTop
                        Accessible.ignored: true
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "support.storageIssue"
                        Layout.fillWidth: true
                        text: presenter.storageIssue
                        wrapMode: Text.Wrap
                        font: OrreryUIEnvironment.font("callout")
                    }
                }
            }
        }
    }

    DiagnosticSendSheet {
        id: sheet
        model: view.model
        style: view.style
    }
}
