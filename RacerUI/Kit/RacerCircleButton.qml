import QtQuick
import RacerUI

RacerButtonBase {
    kind: "circle"
}
