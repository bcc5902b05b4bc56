import QtQuick
import RacerUI

// The sheet that confirms a race before it starts.
// Stands in until the race flow hosts its confirmation sheet here: it offers Close.
RacerSheetStandIn {
    property var model: null
    property var review: null
    title: qsTr("Ready to race?")
}
