import QtQuick

// Lets the keyboard read a scrolling area whose lower part holds no control (a list of cups,
// a report): Tab only moves between controls, so without this such a part stayed out of
// reach of keys alone. A Keys handler over the controls hands on the keys no control took;
// the arrows scroll by a line, Page Up and Page Down by an area's height less a line, Home and
// End (also with Ctrl) to either end, as a page does.
QtObject {
    id: scroller
    property Flickable area: null
    property real line: 48

    // Scrolls for the event's key and accepts it; leaves any other key, and every key that
    // would not move the area (hidden, nothing to scroll, already at that end), to the
    // handlers above: an area inside another hands on to the outer one at its ends.
    function handle(event) {
        const area = scroller.area
        if (!area || !area.visible) return
        const bottom = area.contentHeight - area.height
        if (bottom <= 0) return
        const modifiers = event.modifiers & ~Qt.KeypadModifier
        const toAnEnd = event.key === Qt.Key_Home || event.key === Qt.Key_End
        if (modifiers !== Qt.NoModifier && !(toAnEnd && modifiers === Qt.ControlModifier)) return
        let y = area.contentY
        switch (event.key) {
        case Qt.Key_Up: y -= scroller.line; break
        case Qt.Key_Down: y += scroller.line; break
        case Qt.Key_PageUp: y -= Math.max(scroller.line, area.height - scroller.line); break
        case Qt.Key_PageDown: y += Math.max(scroller.line, area.height - scroller.line); break
        case Qt.Key_Home: y = 0; break
        case Qt.Key_End: y = bottom; break
        default: return
        }
        y = Math.max(0, Math.min(bottom, y))
        if (y === area.contentY) return
        area.contentY = y
        event.accepted = true
    }
}
