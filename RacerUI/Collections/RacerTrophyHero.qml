import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the trophy room'\''s hero until that subsystem exists: an empty bar.
Item {
    objectName: "trophies.hero"
    implicitHeight: 8
}
