import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// A multi-line text editor with a prompt over it while it is empty, between `minimumLines`
// and `maximumLines` lines of 20 points at the text scale high; an infinite upper bound
// fills the height offered. The text is the owner's: every change is offered through
// `edited`, and the editor always shows `text` as the owner keeps it. An owner that keeps a
// long text gives itself as `owner` and the name of its text property as `ownerProperty`
// instead: the editor then shows that property and writes each edit to it, and the text never
// passes through JavaScript (`text` and `edited` are then unused).
FocusScope {
    id: root

    property string prompt
    property string text
    property QtObject owner: null
    property string ownerProperty
    property real minimumLines: 5
    property real maximumLines: Infinity
    property var style: null
    readonly property real lineHeight: 20 * OrreryUIEnvironment.textScale
    readonly property real minimumHeight: lineHeight * minimumLines
    readonly property real maximumHeight: lineHeight * maximumLines
    readonly property alias editor: area
    readonly property bool promptShown: promptText.visible

    signal edited(string text)

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumHeight: minimumHeight
    Layout.maximumHeight: maximumHeight
    implicitWidth: 280
    implicitHeight: Math.max(minimumHeight, Math.min(maximumHeight, area.implicitHeight + (style ? 0 : 12)))

    EditorTextLink {
        id: link
        editor: area
        text: root.text
        owner: root.owner
        ownerProperty: root.ownerProperty
        onEdited: text => root.edited(text)
    }

    SystemPalette { id: colours }

    Rectangle {
        anchors.fill: parent
        visible: !root.style
        radius: 6
        color: colours.base
        border.width: 1
        border.color: colours.mid

        // The same colour inside the rounded border, square and opaque, so that a redraw of
        // the text paints nothing that lies below the editor.
        Rectangle {
            anchors.fill: parent
            anchors.margins: parent.radius
            color: parent.color
        }
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        focus: true
        anchors.margins: root.style ? 0 : 6
        clip: true

        TextArea {
            id: area
            objectName: root.objectName ? root.objectName + ".editor" : ""
            focus: true
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            font: OrreryUIEnvironment.font("body")
            // Selected text in the window colour: the highlighted-text colour is light, for list rows.
            selectedTextColor: palette.window
            background: null
            Accessible.name: root.Accessible.name
            // Tab leaves the editor, as in every other field of a form.
            Keys.onTabPressed: event => {
                const next = area.nextItemInFocusChain(true)
                if (next)
                    next.forceActiveFocus(Qt.TabFocusReason)
            }
            Keys.onBacktabPressed: event => {
                const previous = area.nextItemInFocusChain(false)
                if (previous)
                    previous.forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
    }

    Text {
        id: promptText
        visible: area.length === 0
        x: scroll.x + area.leftPadding + 5
        y: scroll.y + area.topPadding
        text: root.prompt
        textFormat: Text.PlainText
        // The editor's own prompt colour, which a host that recolours the text recolours too.
        color: area.palette.placeholderText
        font: area.font
        Accessible.ignored: true
    }
}
