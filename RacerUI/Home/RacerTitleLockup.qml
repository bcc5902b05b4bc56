import QtQuick
import RacerUI

// The game's wordmark: "SUMVALE" over the edition title, small in the top bar (`size` "bar")
// and large in the title scene ("hero", underlined and shadowed). Each line stays on one
// line, shrinking to 0.6 of its size before it is cut. One accessibility element: a heading
// that reads the game's name, identified by `identifier`.
Item {
    id: lockup
    property string theme: "street"
    property string size: "bar"
    property string identifier: ""

    objectName: identifier
    implicitWidth: art.naturalWidth
    implicitHeight: art.naturalHeight
    Accessible.role: Accessible.Heading
    Accessible.name: art.label

    RacerTitleLockupArt {
        id: art
        x: -margin
        y: -margin
        width: lockup.width + 2 * margin
        height: lockup.height + 2 * margin
        theme: lockup.theme
        size: lockup.size
        compact: RacerEnvironment.compact
        textScale: RacerEnvironment.textScale
        largerText: RacerEnvironment.largerText
        Accessible.ignored: true
    }
}
