import QtQuick
import RacerUI

// Text in the game's rounded font at a scaled size: designed at `base` points, growing with
// the desktop's text scale and the larger-text flag up to `maxScale`.
Text {
    textFormat: Text.PlainText
    property real base: 17
    property real maxScale: 1.6
    font.family: "Quicksand"
    font.pixelSize: RacerKit.fontSize(base, maxScale, RacerEnvironment.textScale, RacerEnvironment.largerText)
    color: RacerPalette.cream
}
