import QtQuick

// One element of a support screen, fully built (`content`), shown through the decorator of
// `role` in `style`, or as it is without a style. The decorator is created with `content`
// as its one required property and either shows it in its frame or draws in its place.
Item {
    id: root

    property var style: null
    property string role
    property Item content: null
    // The element takes the whole width offered (groups and inputs), not just its own.
    property bool fillWidth: false

    property Item decorator: null
    readonly property Item shown: decorator ? decorator : content
    property bool _ready: false

    implicitWidth: shown ? shown.implicitWidth : 0
    implicitHeight: shown ? shown.implicitHeight : 0

    function rebuild() {
        if (!_ready)
            return
        if (decorator) {
            if (content)
                content.parent = root
            decorator.destroy()
            decorator = null
        }
        if (!content)
            return
        const component = style ? style[role] : null
        if (component) {
            decorator = component.createObject(root, { content: content })
            if (!decorator)
                console.warn("The support style's " + role + " could not be created: " + component.errorString())
        } else {
            content.parent = root
        }
        if (shown) {
            shown.x = 0
            shown.y = 0
            if (fillWidth)
                shown.width = Qt.binding(() => root.width)
            shown.height = Qt.binding(() => root.height)
        }
    }

    onStyleChanged: rebuild()
    onContentChanged: rebuild()
    Component.onCompleted: {
        _ready = true
        rebuild()
    }
}
