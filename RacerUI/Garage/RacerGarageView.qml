import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the garage until that subsystem exists: its title and a line saying so.
ColumnLayout {
    signal openOffer()
    signal openPitStop()
    property real cardTextMinimum: 128
    objectName: "garage.standIn"
    RacerScreenHeading { Layout.fillWidth: true; title: "Garage" }
    RacerText {
        objectName: "garage.comingSoon"
        Layout.fillWidth: true
        text: "This page is coming soon."
        base: 17
        font.weight: Font.DemiBold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
