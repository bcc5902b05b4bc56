import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for a racer'\''s avatar with its frame and badge until that subsystem exists: the kit'\''s avatar glyph.
RacerAvatarGlyph {
    property color ink: RacerPalette.cream
    symbolColor: ink
}
