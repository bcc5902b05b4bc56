import QtQuick
import RacerUI

// The sheet for receiving a racer file.
// Stands in until that screen exists: it takes what the window hands it and offers Close.
RacerSheetStandIn {
    property var model: null
    property var incoming: null
    title: qsTr("A racer arrived")
}
