import QtQuick
import RacerUI

// The edition's plain vehicle drawing: a car in the street edition, a rocket in space.
RaceShape {
    property string theme: "street"
    shape: RaceViewRules.vehicleGlyphShape(theme)
}
