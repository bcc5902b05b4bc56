import QtQuick
import RacerUI

// The sheet for picking a race item for a slot.
// Stands in until that screen exists: it takes what the window hands it and offers Close.
RacerSheetStandIn {
    property var model: null
    property var slot: null
    title: qsTr("Race items")
}
