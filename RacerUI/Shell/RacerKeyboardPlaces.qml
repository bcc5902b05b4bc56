import QtQuick

// Gives the keyboard its place back. A screen that is rebuilt (the route, the racer or the
// grown-up page changed) or that a sheet or a question covered loses the control Tab had
// reached, and the next Tab would start again at the top bar. This keeps, for each screen, the
// object name of the control the keyboard last reached inside `scope`; when the focus is left
// nowhere (no control of the window holds it, or a hidden one does) and that control is on show
// again, it takes the focus back, ring and all, at the next frame (once the screen is laid out,
// so the scroll area can bring it into view). So it does when the focus fell back to a focus
// scope of `scope` (a Loader or FocusScope) as the control inside went, a row of chips made
// anew for the choice just made; with that control gone for good, the focus stays with the
// scope, whose screen may have its own use for it, unless a control on show says it takes the
// keys from the one that went (`takesKeysFrom`: the start of its name), as the next step of a
// card does. A control disabled while it works (Connect while the server is asked) gets the
// ring back with the focus once it is enabled again. A control that a click gives the focus
// clears the screen's place, so the pointer brings no ring back. A screen with no place (new, or left by the pointer) gives `scope` itself the focus
// while the window is active, so that the keys no control takes still reach the frame's
// handlers (the column's scrolling); the next Tab starts at the top bar as before.
QtObject {
    id: places
    // What holds the screens' controls (the top bar, the routed screen and the hero bar).
    property Item scope: null
    // The identity of the screen on show: each screen keeps its own place.
    property string screen: ""
    property var byScreen: ({})
    property bool waiting: false

    // The item that holds the focus. Qt moves no focus off an item that is hidden (the top
    // bar's back button on the way back, by that very button): it keeps the focus, and the keys
    // with it, so it counts as nowhere once hidden.
    property Item holder: null
    readonly property Connections hiding: Connections {
        target: places.holder
        function onVisibleChanged() { if (places.holder && !places.holder.visible) places.waitForFrame() }
    }

    readonly property QtObject window: scope ? scope.Window.window : null
    readonly property Connections watch: Connections {
        target: places.window
        function onActiveFocusItemChanged() { places.note() }
        // On the GUI thread, once the frame's layouts are done and before it is drawn.
        function onAfterAnimating() {
            if (!places.waiting) return
            places.waiting = false
            places.restore()
        }
    }
    onScreenChanged: places.waitForFrame()

    function focused() {
        return places.window ? places.window.activeFocusItem : null
    }
    // Whether `item` lies inside `scope`.
    function within(item) {
        for (let each = item ? item.parent : null; each; each = each.parent) {
            if (each === places.scope) return true
        }
        return false
    }
    // Whether the focus is left nowhere: on no item, on a hidden one of `scope` (a sheet's
    // hidden control is the sheet's own affair), or on `scope` or what holds it.
    function nowhere(item) {
        if (!item || (!item.visible && places.within(item))) return true
        for (let each = places.scope; each; each = each.parent) {
            if (each === item) return true
        }
        return false
    }
    // Whether the focus fell back to a focus scope of `scope` when the control inside it went.
    function fellBack(item) {
        return !!item && (item instanceof Loader || item instanceof FocusScope) && places.within(item)
    }
    function note() {
        const item = places.focused()
        places.holder = item
        if (places.nowhere(item) || places.fellBack(item)) {
            places.waitForFrame()
        } else if (places.within(item) && item.activeFocusOnTab) {
            const place = places.byScreen[places.screen]
            const isPlace = !!place && item.objectName === place
            // Back from a sheet, a question or another window, or the place's control enabled
            // again after a wait that disabled it (Qt hands its scope's focus back to it).
            const back = item.focusReason === Qt.PopupFocusReason || item.focusReason === Qt.ActiveWindowFocusReason ||
                (isPlace && item.focusReason === Qt.OtherFocusReason)
            if (back) {
                // The ring comes back with it.
                if (isPlace) item.focusReason = Qt.TabFocusReason
            } else {
                places.byScreen[places.screen] = item.visualFocus === true ? item.objectName : ""
            }
        }
    }
    function waitForFrame() {
        if (!places.window) return
        places.waiting = true
        places.window.update()
    }
    // The shown item of that name under `item`.
    function find(item, name) {
        const children = item.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (!child.visible) continue
            if (child.objectName === name) return child
            const found = places.find(child, name)
            if (found) return found
        }
        return null
    }
    // The usable control under `item` that stands in for a control of that name gone for good:
    // one whose `takesKeysFrom` begins the name (a card's next step names the step before it).
    function successor(item, name) {
        const children = item.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (!child.visible) continue
            const from = child.takesKeysFrom
            if (typeof from === "string" && from !== "" && name.startsWith(from) && child.enabled && child.activeFocusOnTab)
                return child
            const found = places.successor(child, name)
            if (found) return found
        }
        return null
    }
    function restore() {
        const focused = places.focused()
        const nowhere = places.nowhere(focused)
        if (!nowhere && !places.fellBack(focused)) return
        const name = places.byScreen[places.screen]
        const item = name ? places.find(places.scope, name) ?? places.successor(places.scope, name) : null
        if (!item || !item.enabled || !item.activeFocusOnTab) {
            if (!nowhere) return
            // Taken only in a window that is active: an inactive one gives the focus back to
            // the control that held it once it is active again.
            if (focused !== places.scope && places.window.active && places.scope.visible)
                places.scope.forceActiveFocus(Qt.OtherFocusReason)
            return
        }
        item.forceActiveFocus(Qt.TabFocusReason)
        // A control that kept the focus of its scope keeps the reason it had then.
        if (item.focusReason !== undefined) item.focusReason = Qt.TabFocusReason
    }
}
