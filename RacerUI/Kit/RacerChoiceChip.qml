import QtQuick
import RacerUI

// A selectable option; a selected chip shows a checkmark and fills with the edition accent.
RacerButtonBase {
    kind: "choiceChip"
    Accessible.checkable: true
    Accessible.checked: selected
}
