import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the paused hero until that subsystem exists: an empty bar.
Item {
    objectName: "paused.hero"
    implicitHeight: 8
}
