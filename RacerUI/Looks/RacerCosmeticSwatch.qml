import QtQuick
import RacerUI

// The circular picture of a cosmetic on its tile, drawn by its slot: a paint blob, a stripe,
// a finish, a decal, a glow, a trail symbol, a body kit or rims, the avatar in a helmet or
// outfit, or the style swatch of a profile item. `cosmetic` holds the CosmeticDefinition, or
// nothing for the none tile. Decoration.
Item {
    id: swatch
    property string theme: "street"
    property var cosmetic: undefined
    property real size: 46

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    RacerCosmeticSwatchPicture {
        id: picture
        anchors.fill: parent
        theme: swatch.theme
        cosmetic: swatch.cosmetic
        size: swatch.size
    }
    RacerAvatarGearSwatch {
        visible: picture.kind === "gear"
        anchors.centerIn: parent
        size: swatch.size
        theme: swatch.theme
        cosmetic: picture.kind === "gear" ? swatch.cosmetic : undefined
    }
    RacerStyleSwatch {
        visible: picture.kind === "style"
        anchors.centerIn: parent
        width: swatch.size
        height: swatch.size
        size: swatch.size
        theme: swatch.theme
        item: picture.kind === "style" ? swatch.cosmetic : undefined
    }
}
