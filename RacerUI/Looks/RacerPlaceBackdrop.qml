import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for a racer'\''s launch or garage backdrop until that subsystem exists: nothing is drawn.
Item {
    property string item: ""
    Accessible.ignored: true
}
