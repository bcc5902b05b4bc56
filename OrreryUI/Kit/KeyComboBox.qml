import QtQuick
import QtQuick.Controls

// A combo box whose list Return and Enter open, as Space does; in the open list they choose,
// as always. The list opens as the key comes up: the combo box closes an open list on the
// release of the key that would have opened it on its press.
ComboBox {
    id: box
    property bool opensOnRelease: false
    Keys.onReturnPressed: event => { box.opensOnRelease = !popup.visible; event.accepted = box.opensOnRelease }
    Keys.onEnterPressed: event => { box.opensOnRelease = !popup.visible; event.accepted = box.opensOnRelease }
    Keys.onReleased: event => {
        if ((event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) || !box.opensOnRelease) return
        box.opensOnRelease = false
        popup.open()
        event.accepted = true
    }
}
