import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the launch pad'\''s hero until that subsystem exists: an empty bar.
Item {
    objectName: "home.hero"
    implicitHeight: 8
}
