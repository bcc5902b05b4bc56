import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the drawing of an intro step until that subsystem exists: the step'\''s symbol in a circle.
Rectangle {
    property string step: "answer"
    property string theme: "street"
    property real size: 84
    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: RacerPalette.raised
    Accessible.ignored: true
    RacerSymbol {
        anchors.centerIn: parent
        pointSize: parent.size * 0.5
        color: RacerPalette.themeInk(parent.theme)
        name: parent.step === "answer" ? "pencil" : parent.step === "build" ? "wrench.and.screwdriver.fill" : "flag.checkered"
    }
}
