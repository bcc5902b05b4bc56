import QtQuick
import RacerUI

// The trophy room's hero: back to the launch pad (the room itself has no way out of its own).
RacerHeroButton {
    objectName: "trophies.hero"
    text: "Back to launch pad"
    symbol: "house.fill"
    signal goHome()
    onClicked: goHome()
}
