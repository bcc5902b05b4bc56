import QtQuick
import QtQuick.Controls
import RacerUI

// The sheet on screen: a modal panel styled like the window, at its kind's ideal size clamped
// to the window and never below 520 × 500. Escape closes it. Another sheet (another identifier)
// gets a fresh view; the same one keeps its state.
Popup {
    id: host
    objectName: "racer-sheet"
    readonly property string kind: RacerRoot.sheetKind
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: RacerRoot.sheetWidth
    height: RacerRoot.sheetHeight
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.NoAutoClose
    visible: kind !== ""

    background: Rectangle {
        color: RacerPalette.night
        radius: 18
        border.color: RacerPalette.edge
        border.width: 1
    }

    Connections {
        target: RacerRoot
        function onSheetChanged() {
            // A new identifier is a new sheet: its view starts over.
            view.active = false
            view.active = host.kind !== ""
        }
    }

    contentItem: FocusScope {
        Accessible.role: Accessible.Dialog
        focus: true
        Keys.onEscapePressed: RacerRoot.closeSheet()
        Loader {
            id: view
            anchors.fill: parent
            focus: true
            active: host.kind !== ""
            sourceComponent: {
                switch (host.kind) {
                case "create": return editor
                case "identity": return editor
                case "choice": return saveChoice
                case "items": return itemPicker
                case "raceConfirmation": return raceConfirmation
                case "receive": return receive
                case "purchase": return purchase
                case "symbol": return symbol
                case "pitStop": return pitStop
                }
                return null
            }
        }
    }

    function done() { RacerRoot.closeSheet() }

    Component { id: editor; RacerProfileEditor { model: RacerRoot.model; creating: host.kind === "create"; done: host.done } }
    Component { id: saveChoice; RacerSaveChoiceView { model: RacerRoot.model; done: host.done } }
    Component { id: itemPicker; RacerItemPicker { model: RacerRoot.model; done: host.done } }
    Component { id: raceConfirmation; RacerSheetStandIn { title: qsTr("Ready to race?"); done: host.done } }
    Component { id: receive; RacerReceiveSheet { model: RacerRoot.model; done: host.done } }
    Component { id: purchase; RacerPurchaseSheet { model: RacerRoot.model; close: host.done } }
    Component { id: symbol; RacerSymbolPicker { model: RacerRoot.model; done: host.done } }
    Component { id: pitStop; RacerPitStopSheet { model: RacerRoot.model; done: host.done } }
}
