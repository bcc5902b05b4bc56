import QtQuick
import QtQuick.Controls
import OrreryUI
import SumvaleSupport

// The Support page's host of the shared screens in the host's look: the support desk when a
// support model is given (its pending ticket opened by the host's tasks), else the
// diagnostics page. The host gives its card as `panel`, its primary and secondary buttons,
// the colours of a plain button in its secondary look, its foreground colour and the
// background its sheets fill. Which slot takes what is the look table's (SupportLook).
Item {
    id: view

    property QtObject supportModel: null
    property QtObject requests: null
    property QtObject diagnosticsModel: null

    property Component panel: null
    property Component primaryButton: null
    property Component secondaryButton: null
    property Component background: null
    property color foreground: "white"
    property color plainButtonColor: "#333333"
    property color plainButtonTextColor: "white"
    property string fontFamily: "Quicksand"
    // How strongly a disabled plain button and a field's prompt show the colours they fade.
    readonly property real disabledOpacity: 0.45
    readonly property real promptOpacity: 0.6

    readonly property string content: supportModel ? "support" : "diagnostics"
    readonly property var style: panel && primaryButton && secondaryButton
        ? SupportStyles.make(panel, fieldLook, primaryButton, secondaryButton, sheetLook) : null
    readonly property alias host: host
    readonly property Item screen: shown.item
    // The system's file chooser is open over the support desk's composer.
    readonly property bool choosingFiles: shown.item && shown.item.choosingFiles !== undefined
                                          ? shown.item.choosingFiles : false

    objectName: "support.host"
    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight

    function applies(slot, modifier) { return SupportLook.applies(view.content, slot, modifier) }

    function faded(colour, opacity) { return Qt.rgba(colour.r, colour.g, colour.b, opacity) }

    // The look the table gives a slot, set on a control whose controls inherit it: a plain
    // button's colours (faded while it is disabled, as every group takes the colours set), the
    // rounded font, the foreground and the dark scheme.
    function dress(item, slot) {
        if (applies(slot, "secondaryButtonStyle")) {
            item.palette.button = view.plainButtonColor
            item.palette.buttonText = view.plainButtonTextColor
            item.palette.disabled.button = faded(view.plainButtonColor, view.disabledOpacity)
            item.palette.disabled.buttonText = faded(view.plainButtonTextColor, view.disabledOpacity)
        }
        if (applies(slot, "roundedDesign"))
            item.font.family = view.fontFamily
        if (applies(slot, "foregroundColour")) {
            item.palette.windowText = view.foreground
            item.palette.text = view.foreground
        }
        if (applies(slot, "darkScheme")) {
            item.palette.window = Qt.darker(view.plainButtonColor, 1.6)
            item.palette.base = Qt.darker(view.plainButtonColor, 1.3)
            item.palette.mid = Qt.lighter(view.plainButtonColor, 1.4)
        }
    }

    SumvaleSupportHost {
        id: host
        supportModel: view.supportModel
        requests: view.requests
        active: view.visible && view.content === "support"
    }

    // The text fields: plain, padded 12, over a faint rounded fill and inside a fine outline
    // (in the highlight colour while the field has the focus), the text and its prompt in the
    // foreground colour.
    property Component fieldLook: Component {
        Item {
            id: frame
            required property Item content
            readonly property real inset: SupportLook.fieldPadding
            implicitWidth: content.implicitWidth + 2 * inset
            implicitHeight: content.implicitHeight + 2 * inset
            Rectangle {
                anchors.fill: parent
                radius: SupportLook.fieldCornerRadius
                color: Qt.rgba(view.foreground.r, view.foreground.g, view.foreground.b, SupportLook.fieldFillOpacity)
            }
            Rectangle {
                anchors.fill: parent
                radius: SupportLook.fieldCornerRadius
                color: "transparent"
                border.width: frame.content.activeFocus ? 2 * SupportLook.fieldStrokeWidth : SupportLook.fieldStrokeWidth
                border.color: frame.content.activeFocus ? frame.content.palette.highlight
                                                        : view.faded(view.foreground, SupportLook.fieldStrokeOpacity)
            }
            Component.onCompleted: {
                if (content.background !== undefined)
                    content.background = null
                if (content.color !== undefined)
                    content.color = view.foreground
                content.palette.placeholderText = view.faded(view.foreground, view.promptOpacity)
                if (content.font !== undefined)
                    content.font.family = view.fontFamily
                content.parent = frame
                content.x = inset
                content.y = inset
                content.width = Qt.binding(() => frame.width - 2 * inset)
                content.height = Qt.binding(() => frame.height - 2 * inset)
            }
        }
    }

    // A sheet: its content dressed as the table says, over the host's background, which fills
    // the whole sheet.
    property Component sheetLook: Component {
        Control {
            id: frame
            required property Item content
            padding: 0
            implicitWidth: content.implicitWidth
            implicitHeight: content.implicitHeight
            background: Loader {
                active: view.applies("sheet", "sheetBackground")
                sourceComponent: view.background
            }
            contentItem: content
            Component.onCompleted: view.dress(frame, "sheet")
        }
    }

    Loader {
        id: shown
        width: view.width
        // A host that gives the view less height than it needs has the screen scroll inside.
        height: view.height
        sourceComponent: view.content === "support" ? desk : diagnostics
    }

    Component {
        id: diagnostics
        DiagnosticSupportView {
            model: view.diagnosticsModel
            style: view.style
        }
    }

    Component {
        id: desk
        SupportView {
            id: deskView
            objectName: "support.desk"
            model: view.supportModel
            style: view.style
            Component.onCompleted: view.dress(deskView, "buttons")
        }
    }
}
