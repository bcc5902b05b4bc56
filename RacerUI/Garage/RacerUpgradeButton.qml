import QtQuick
import RacerUI

// The garage's upgrade button: a price on a small night capsule with a hairline border, at
// least 72 × 44, slate while pressed, at 45 % when disabled.
RacerButtonBase {
    kind: "upgrade"
}
