import QtQuick
import RacerUI

// The button of every grown-up action on the sync and save screens: a wrapping headline label on
// a raised rounded rectangle with an edge-coloured border, at half strength while disabled.
// The accessibility identifier is the button's objectName; Accessible.name is its label unless
// the screen gives a longer one.
RacerButtonBase {
    kind: "grownUp"
}
