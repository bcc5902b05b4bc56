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
    // The window stays in view behind, dimmed.
    Overlay.modal: Rectangle { color: "#99060b14" }
    visible: kind !== ""

    background: Rectangle {
        color: RacerPalette.night
        radius: 18
        border.color: RacerPalette.edge
        border.width: 1
    }

    // Each sheet shown, counted: a sheet opened again starts with no place for the keyboard.
    property int shown: 0
    Connections {
        target: RacerRoot
        function onSheetChanged() {
            // A new identifier is a new sheet: its view starts over.
            view.active = false
            view.active = host.kind !== ""
            ++host.shown
        }
    }

    contentItem: FocusScope {
        id: content
        Accessible.role: Accessible.Dialog
        focus: true
        // A sheet's rows are made anew as what they show changes (a stepper's count): the
        // control the keys pressed goes with its row, and its new self takes the keys back.
        RacerKeyboardPlaces {
            scope: content
            screen: host.kind + ":" + host.shown
        }
        // The race confirmation and the coin shop take Escape as their own cancel; every other
        // sheet closes.
        Keys.onEscapePressed: {
            if ((host.kind === "raceConfirmation" || host.kind === "purchase") && view.item) view.item.cancel()
            else RacerRoot.closeSheet()
        }
        Loader {
            id: view
            anchors.fill: parent
            focus: true
            active: host.kind !== ""
            // Each sheet's view is compiled when it is first shown.
            source: host.kind === "" ? "" : host.files[host.kind] ?? ""
            // What each kind of sheet is given.
            onLoaded: {
                const view = item
                switch (host.kind) {
                case "create":
                case "identity":
                    view.model = RacerRoot.model
                    view.creating = host.kind === "create"
                    view.done = host.done
                    break
                case "choice":
                    view.done = host.done
                    RacerRoot.bindSaveChoice(view.presenter)
                    view.presenter.appeared()
                    break
                case "items":
                    view.model = RacerRoot.model
                    view.slot = RacerRoot.sheetSlot
                    view.done = host.done
                    break
                case "purchase":
                    view.model = RacerRoot.model
                    view.close = host.done
                    break
                case "symbol":
                    view.model = RacerRoot.model
                    view.done = host.done
                    break
                case "pitStop":
                    view.model = RacerRoot.model
                    view.done = host.done
                    break
                case "receive":
                    view.model = RacerRoot.model
                    break
                case "raceConfirmation":
                    view.model = RacerRoot.model.raceConfirmation
                    break
                }
            }
        }
    }

    function done() { RacerRoot.closeSheet() }

    // The view of each kind of sheet.
    readonly property var files: ({
        "create": "RacerProfileEditor.qml",
        "identity": "RacerProfileEditor.qml",
        "choice": "RacerSaveChoiceView.qml",
        "items": "RacerItemPicker.qml",
        "raceConfirmation": "RacerRaceConfirmationSheet.qml",
        "receive": "RacerReceiveSheet.qml",
        "purchase": "RacerPurchaseSheet.qml",
        "symbol": "RacerSymbolPicker.qml",
        "pitStop": "RacerPitStopSheet.qml"
    })
}
