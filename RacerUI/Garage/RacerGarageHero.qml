import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the garage'\''s hero until that subsystem exists: an empty bar.
Item {
    signal openOffer()
    objectName: "garage.hero"
    implicitHeight: 8
}
