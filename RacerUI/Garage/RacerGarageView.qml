import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the garage until that subsystem exists: its title only.
ColumnLayout {
    signal openOffer()
    signal openPitStop()
    property real cardTextMinimum: 128
    objectName: "garage.standIn"
    RacerScreenHeading { Layout.fillWidth: true; title: "Garage" }
}
