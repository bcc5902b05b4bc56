import QtQuick
import QtQuick.Layouts
import RacerUI

// A card heading's symbol, in a row before the heading's text: as tall as the heading's
// letters and level with its first line, however many lines the heading wraps to.
RacerSymbol {
    required property Text heading

    FontMetrics { id: metrics; font: heading.font }
    Layout.alignment: Qt.AlignTop
    Layout.topMargin: Math.max(0, (metrics.height - pointSize) / 2)
    pointSize: heading.font.pixelSize
    color: RacerPalette.cream
    Accessible.ignored: true
}
