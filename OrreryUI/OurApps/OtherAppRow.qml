import QtQuick
import OrreryUI

// One card of an app (a card map of the screen's presenter) without the badge and without
// buttons. Not used by the game.
OurAppRow {
    property var source: ({})
    app: Object.assign({}, source, {isThisApp: false, actions: []})
}
