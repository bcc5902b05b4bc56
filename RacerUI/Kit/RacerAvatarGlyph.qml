import QtQuick
import RacerUI

// A racer's avatar at `size`: its art clipped to a circle (recoloured into the helmet and
// outfit it wears), or its symbol when there is no art. `helmet` and `outfit` hold the
// equipped CosmeticDefinition or nothing.
Item {
    id: glyph
    property string avatarID: ""
    property real size: 44
    property var helmet: undefined
    property var outfit: undefined
    property string theme: "street"
    property color symbolColor: RacerPalette.cream
    // The symbol's side as a share of the glyph's.
    property real symbolScale: 0.7

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    RacerAvatarPicture {
        id: picture
        anchors.centerIn: parent
        width: glyph.size
        height: glyph.size
        visible: hasPicture
        avatarID: glyph.avatarID
        theme: glyph.theme
        helmet: glyph.helmet
        outfit: glyph.outfit
    }
    RacerSymbol {
        anchors.centerIn: parent
        visible: !picture.hasPicture
        name: picture.symbol
        pointSize: glyph.size * glyph.symbolScale
        color: glyph.symbolColor
    }
}
