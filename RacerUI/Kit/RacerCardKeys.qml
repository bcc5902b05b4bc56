import QtQuick
import QtQuick.Controls

// Keeps the keys in a card while its controls come and go: a control that goes, or greys out,
// while it holds the keys leaves Qt's focus on none of the card's controls. Once the card has
// settled after a change (`settle`), the keys go back to the control they last reached when
// `returnsToReached` and it is usable again, else on to the first usable one of `onward`.
// Only while the keys were last in the card (a control showing the ring, or a field typed in)
// and are nowhere now; a control outside the card that took them ends that.
QtObject {
    id: keys
    property Item card: null
    // Every control of the card, and those the keys go on to, first first.
    property var controls: []
    property var onward: controls
    property bool returnsToReached: false

    property bool inCard: false
    property Item reached: null

    // Called by each control as its focus changes.
    function reach(control) {
        if (control.activeFocus && (control.visualFocus === true || control instanceof TextField)) {
            keys.inCard = true
            keys.reached = control
        }
    }
    function usable(control) { return !!control && control.visible && control.enabled }
    function handOn() {
        if (!keys.inCard || !keys.card) return
        const focused = keys.card.Window.activeFocusItem
        if (keys.usable(focused) && focused.activeFocusOnTab) {
            // On a control still: the card's keeps them; one outside took them away.
            if (keys.controls.indexOf(focused) < 0) keys.inCard = false
            return
        }
        const next = keys.returnsToReached && keys.usable(keys.reached) ? keys.reached
                   : keys.onward.find(control => keys.usable(control))
        if (next) next.forceActiveFocus(Qt.TabFocusReason)
    }
    function settle() { Qt.callLater(keys.handOn) }
}
