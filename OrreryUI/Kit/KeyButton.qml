import QtQuick
import QtQuick.Controls

// A button that Return and Enter press, as Space does.
Button {
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
