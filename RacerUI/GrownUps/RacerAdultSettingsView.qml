import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the grown-ups area until that subsystem exists: its title and a line saying so.
ColumnLayout {
    id: adult
    property string page: ""
    property string profileID: ""
    property bool showsSupportScreen: false
    signal editIdentity()
    signal chooseSave(string profileID)

    objectName: "adult.standIn"
    spacing: 12
    RacerScreenHeading { Layout.fillWidth: true; title: "Grown-ups"; headingID: "adult.title" }
    RacerText {
        objectName: "adult.comingSoon"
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
