import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the sticker-peel overlay until that subsystem exists: it draws nothing.
Item {
    property bool reducedMotion: false
    objectName: "stickers.peel"
    implicitHeight: 0
}
