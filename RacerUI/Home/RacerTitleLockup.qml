import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the edition title lockup until that subsystem exists: the edition'\''s name in text.
Text {
    property string theme: "street"
    property string size: "bar"
    property string identifier: ""
    objectName: identifier
    text: theme === "space" ? "Orbit Dash" : "Kerb Dash"
    font.family: "Quicksand"
    font.weight: Font.ExtraBold
    font.pixelSize: RacerKit.textStyleSize(size === "hero" ? "largeTitle" : "title3", RacerEnvironment.textScale)
    color: RacerPalette.cream
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
