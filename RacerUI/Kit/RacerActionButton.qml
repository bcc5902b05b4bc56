import QtQuick
import RacerUI

// The plain rectangular button of the shell, the grown-up pages and the profile editor. A
// button that is not primary and sits on a card says so (`onCard`) to stand out from it.
RacerButtonBase {
    property bool primary: false
    property bool onCard: false
    kind: primary ? "actionPrimary" : onCard ? "actionOnCard" : "action"
}
