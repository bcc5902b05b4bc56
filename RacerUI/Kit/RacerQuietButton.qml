import QtQuick
import RacerUI

RacerButtonBase {
    kind: "quiet"
}
