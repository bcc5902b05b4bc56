import QtQuick
import QtQuick.Layouts
import RacerUI

// A note on a grown-up page: callout text in the muted colour, wrapped over as many lines as it
// needs.
Text {
    textFormat: Text.PlainText
    Layout.fillWidth: true
    wrapMode: Text.WordWrap
    font.family: "Quicksand"
    font.weight: Font.DemiBold
    font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
    color: RacerPalette.mist
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
