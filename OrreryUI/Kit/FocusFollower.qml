import QtQuick

// Keeps the control the keyboard moves to in view inside a scrolling area: when the focus
// lands on a control inside `area`, the area scrolls just far enough that the control and its
// focus ring stand whole, `margin` clear of the edge, and so again whenever the area itself
// changes size (the window resized, a bar beside the area grown) while the focus rests there.
// `show` does the same for any item of the area, and `reveal` for a line that has just appeared
// (looked at again once it is laid out).
QtObject {
    id: follower
    property Flickable area: null
    property real margin: 12

    // The control just followed, looked at again at the next frame: a screen still being laid
    // out when the focus came (a page just opened, a line just grown) may have moved it since.
    property Item followed: null
    // The line just revealed, looked at again at the next frame in the same way.
    property Item revealed: null
    // Where the area stood once it had shown them: keys that scroll it before that frame (End
    // pressed at once after Tab) have the last word.
    property real shownAt: 0

    readonly property Connections watch: Connections {
        target: follower.area ? follower.area.Window.window : null
        function onActiveFocusItemChanged() { follower.follow() }
        // On the GUI thread, once the frame's layouts are done and before it is drawn.
        function onAfterAnimating() {
            const item = follower.followed
            const line = follower.revealed
            follower.followed = null
            follower.revealed = null
            if ((!item && !line) || follower.area.contentY !== follower.shownAt) return
            if (item && item.activeFocus) follower.show(item)
            if (line && line.visible) follower.show(line)
        }
    }

    // A smaller area leaves the control where it stood in the content, which may now lie past
    // the area's edge (under a sheet's bottom bar); the content laid out anew for a new width
    // moves it too.
    readonly property Connections resizing: Connections {
        target: follower.area
        function onHeightChanged() { follower.follow() }
        function onWidthChanged() { follower.follow() }
    }

    function follow() {
        const item = follower.area ? follower.area.Window.activeFocusItem : null
        if (!item || !follower.holds(item)) return
        // A focus scope (a screen's Loader) holds the focus only once the control inside it
        // went or rests (a field disabled while it works): no control to show, and showing the
        // whole scope would run the area to its end.
        if (item instanceof Loader || item instanceof FocusScope) return
        follower.followed = item
        follower.showNowAndNextFrame(item)
    }
    function reveal(line) {
        if (!follower.area || !follower.holds(line)) return
        follower.revealed = line
        follower.showNowAndNextFrame(line)
    }
    function showNowAndNextFrame(item) {
        follower.show(item)
        follower.shownAt = follower.area.contentY
        follower.area.Window.window.update()
    }
    function show(item) {
        const area = follower.area
        const shown = item.mapToItem(area.contentItem, 0, 0, item.width, item.height)
        if (shown.y - follower.margin < area.contentY) {
            area.contentY = Math.max(0, shown.y - follower.margin)
        } else if (shown.y + shown.height + follower.margin > area.contentY + area.height) {
            area.contentY = Math.max(0, Math.min(area.contentHeight - area.height,
                                                 shown.y + shown.height + follower.margin - area.height))
        }
    }
    function holds(item) {
        for (let each = item; each; each = each.parent) {
            if (each === follower.area.contentItem) return true
        }
        return false
    }
}
