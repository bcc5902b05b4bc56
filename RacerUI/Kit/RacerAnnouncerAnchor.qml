import QtQuick
import RacerUI

// The hidden item announcements are raised from; the root view holds one.
Item {
    width: 1
    height: 1
    opacity: 0
    Accessible.role: Accessible.AlertMessage
    Accessible.name: Announcer.lastText
    Component.onCompleted: Announcer.anchor = this
}
