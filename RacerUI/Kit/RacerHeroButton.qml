import QtQuick
import RacerUI

RacerButtonBase {
    kind: "hero"
}
