import QtQuick
import RacerUI

// One cup of Zarov Edur's cabinet in a `size` square: the bronze or silver cup, or a season's
// top cup ("top" with its `season`). A won top cup past the first season wears its season's
// colours (the bundle's gold cup recoloured, else the drawn gold cup tinted) and its gem; a cup
// not won is its plain silhouette. Decorative: no hits, no accessibility element.
Item {
    id: cup
    property string kind: "top"
    property int season: 1
    property string theme: "street"
    property int named: 1
    property bool won: true
    property real size: 140

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    RacerCupArtPresenter {
        id: art
        kind: cup.kind
        season: cup.season
        theme: cup.theme
        named: cup.named
        won: cup.won
    }

    RacerZeroCupArt {
        visible: !art.recoloured
        anchors.centerIn: parent
        tier: art.tier
        won: art.drawnWon
        size: cup.size
        multiply: art.multiply
    }
    RacerRecolouredCup {
        visible: art.recoloured
        anchors.centerIn: parent
        width: cup.size
        height: cup.size
        season: cup.season
        named: cup.named
        theme: cup.theme
    }
    RacerCupGem {
        visible: art.gem !== ""
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 0.2 * cup.size
        width: 0.2 * cup.size
        height: width
        gem: art.gem
        hue: art.gemHue
    }
}
