import QtQuick
import RacerUI

// "+" and `value` rounded and grouped, then `suffix`. Animating `value` shows every whole
// number on the way.
RacerText {
    property real value: 0
    property string suffix: ""
    text: RacerKit.countUpText(value, suffix)
}
