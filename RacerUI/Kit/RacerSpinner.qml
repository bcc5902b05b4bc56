import QtQuick
import QtQuick.Controls
import RacerUI

// The game's busy spinner: the platform's, turning in mist. The styles draw it in the
// palette's dark role (Basic) or its text role (Fusion), both near black and lost on the
// night-blue screens.
BusyIndicator {
    palette.dark: RacerPalette.mist
    palette.text: RacerPalette.mist
}
