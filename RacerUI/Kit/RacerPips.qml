import QtQuick
import QtQuick.Shapes
import RacerUI

// A strength's upgrade levels as a row of pips: the bought ones filled, the Turbo levels after
// the ordinary ones in gold, an optional "Turbo" tag before the first Turbo level. It carries
// no accessibility of its own: the caller gives one element its label and value.
Row {
    id: pips
    property int level: 0
    property color tint: RacerPalette.cream
    property real size: 10
    property int count: 0
    // The first Turbo level (from 1); undefined when the strength has none.
    property var turboFrom: undefined
    property bool turboLocked: false
    property bool labelled: false
    // The racer's own reduced-motion setting; the desktop's is read here.
    property bool racerReducedMotion: false
    readonly property bool reduceMotion: RacerEnvironment.systemReducedMotion || racerReducedMotion

    readonly property var row: RacerKit.upgradePips(level, count, turboFrom, turboLocked, labelled, reduceMotion,
                                                    size, tint)
    readonly property var springing: RacerKit.spring(0.35, 0.55)

    spacing: row.spacing
    Accessible.ignored: true

    Repeater {
        // By count, so a change of level restyles the pips in place and they can spring.
        model: pips.row.pips.length
        delegate: Row {
            id: element
            required property int index
            readonly property var pip: pips.row.pips[index] || ({})
            objectName: "pip" + index
            spacing: pips.row.spacing
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined

            // The "Turbo" tag, made only before the first Turbo level (a garage shows hundreds
            // of pips).
            Loader {
                objectName: "turboTag"
                visible: element.pip.tagBefore === true
                active: visible
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: Row {
                    spacing: 2
                    RacerSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: pips.row.tagLocked
                        name: "lock.fill"
                        pointSize: pips.row.tagSymbolSize
                        color: RacerPalette.racerGold
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Turbo"
                        font.family: "Quicksand"
                        font.weight: Font.ExtraBold
                        font.pixelSize: pips.row.tagTextSize
                        color: RacerPalette.racerGold
                    }
                }
            }
            Item {
                objectName: "pip"
                readonly property string fill: element.pip.fill || ""
                width: pips.size
                height: pips.size
                anchors.verticalCenter: parent.verticalCenter
                scale: element.pip.scale === undefined ? 1 : element.pip.scale
                Behavior on scale {
                    enabled: pips.row.springs
                    SpringAnimation { spring: pips.springing.spring; damping: pips.springing.damping; epsilon: 0.002 }
                }

                Rectangle {
                    anchors.fill: parent
                    visible: element.pip.dashed !== true
                    radius: width / 2
                    color: element.pip.fillColor || "transparent"
                    border.color: element.pip.strokeColor || "transparent"
                    border.width: 1.5
                    Behavior on color {
                        enabled: pips.row.springs
                        ColorAnimation { duration: 200 }
                    }
                }
                // The dashed ring of a level still to open, made only for such a pip.
                Loader {
                    anchors.fill: parent
                    visible: element.pip.dashed === true
                    active: visible
                    sourceComponent: Shape {
                        ShapePath {
                            fillColor: "transparent"
                            strokeColor: element.pip.strokeColor || "transparent"
                            strokeWidth: 1.5
                            strokeStyle: ShapePath.DashLine
                            // Two points on, two off, in units of the line width.
                            dashPattern: [2 / 1.5, 2 / 1.5]
                            PathAngleArc {
                                centerX: pips.size / 2
                                centerY: pips.size / 2
                                radiusX: (pips.size - 1.5) / 2
                                radiusY: (pips.size - 1.5) / 2
                                startAngle: 0
                                sweepAngle: 360
                            }
                        }
                    }
                }
            }
        }
    }
}
