import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the trophy room until that subsystem exists: its title and a line saying so.
ColumnLayout {
    objectName: "trophies.standIn"
    RacerScreenHeading { Layout.fillWidth: true; title: "Trophies" }
    RacerText {
        objectName: "trophies.comingSoon"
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
