import QtQuick
import RacerUI

// The small preview of one helmet or outfit item: the avatar it is made for wearing it.
RacerAvatarGlyph {
    id: swatch
    property var cosmetic: undefined
    readonly property var wearing: RacerKit.gearSwatch(cosmetic)
    avatarID: wearing.avatarID
    helmet: wearing.helmet
    outfit: wearing.outfit
}
