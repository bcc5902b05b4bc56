import QtQuick
import RacerUI

// The sheet for the pit-stop basket.
// Stands in until that screen exists: it takes what the window hands it and offers Close.
RacerSheetStandIn {
    property var model: null
    title: qsTr("Pit stop")
}
