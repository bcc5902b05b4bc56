import QtQuick
import RacerUI

// The sheet for picking the racer's symbol.
// Stands in until that screen exists: it takes what the window hands it and offers Close.
RacerSheetStandIn {
    property var model: null
    title: qsTr("Pick a symbol")
}
