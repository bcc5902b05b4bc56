import QtQuick
import RacerUI

// Ends a row of RacerNineAcross: a clear marker of no size.
Item {
    width: 0
    height: 0
    RacerNineAcross.rowBreak: true
    Accessible.ignored: true
}
