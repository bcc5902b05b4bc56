import QtQuick
import RacerUI

// The sheet for confirming a coin-shop purchase.
// Stands in until that screen exists: it takes what the window hands it and offers Close.
RacerSheetStandIn {
    property var model: null
    property var close: function() {}
    title: qsTr("Coin shop")
    done: close
}
