import QtQuick
import QtQuick.Controls

// A switch that Return and Enter flip, as Space does, telling its handlers as a press does.
Switch {
    Keys.onReturnPressed: { toggle(); toggled() }
    Keys.onEnterPressed: { toggle(); toggled() }
}
