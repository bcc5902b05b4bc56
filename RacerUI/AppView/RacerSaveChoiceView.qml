import QtQuick
import RacerUI

// The sheet for choosing between the saves of one racer.
// Stands in until that screen exists: it takes what the window hands it and offers Close.
RacerSheetStandIn {
    property var model: null
    property var grownUps: null
    property string profileID: ""
    title: qsTr("Choose a save")
}
