import QtQuick
import RacerUI

// A capsule button beside the hero button; `fill` stretches it to the width offered.
RacerButtonBase {
    property bool fill: false
    kind: fill ? "secondaryFill" : "secondary"
}
