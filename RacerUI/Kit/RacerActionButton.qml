import QtQuick
import RacerUI

// The plain rectangular button of the shell, the grown-up pages and the profile editor.
RacerButtonBase {
    property bool primary: false
    kind: primary ? "actionPrimary" : "action"
}
