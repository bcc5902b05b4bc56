import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the trophy room until that subsystem exists: its title only.
ColumnLayout {
    objectName: "trophies.standIn"
    RacerScreenHeading { Layout.fillWidth: true; title: "Trophies" }
}
