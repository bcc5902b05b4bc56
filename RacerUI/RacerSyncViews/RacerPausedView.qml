import QtQuick
import RacerUI

// The screen shown in place of a racer's play while their saves wait for a grown-up: the
// paused card alone, at the top, with the window's compact flag.
Item {
    id: view
    property QtObject model: null   // the shell model
    property bool compact: RacerEnvironment.compact

    objectName: "paused.view"
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    RacerPausedCard {
        id: card
        width: parent.width
        model: view.model
        compact: view.compact
    }
}
