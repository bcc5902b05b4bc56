import QtQuick
import QtQuick.Layouts
import RacerUI

// The race meter: a header with the meter's icon, word and amount (or its full text) over a
// bar that fills with every solved problem. Everything it shows comes from RacerMeterModel.
ColumnLayout {
    id: meter
    property string theme: "street"
    property real units: 0
    property real full: 1600
    property string valueID: ""
    property bool reducedMotion: false
    property var skin: undefined

    spacing: 6

    RacerMeterModel {
        id: model
        theme: meter.theme
        units: meter.units
        full: meter.full
        valueID: meter.valueID
        reducedMotion: meter.reducedMotion
        skin: meter.skin
        compact: RacerEnvironment.compact
    }
    readonly property real headerSize: RacerKit.fontSize(model.headerFontBase, 1.6, RacerEnvironment.textScale,
                                                         RacerEnvironment.largerText)
    readonly property real amountSize: RacerKit.fontSize(model.amountFontBase, 1.6, RacerEnvironment.textScale,
                                                         RacerEnvironment.largerText)

    RowLayout {
        spacing: 6
        Layout.fillWidth: true
        RacerSymbol {
            name: model.symbol
            pointSize: meter.headerSize
            color: model.accent
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            visible: !model.isFull
            text: model.headerText
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: meter.headerSize
            color: RacerPalette.cream
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(meter.headerSize * 0.75)
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: implicitWidth
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            visible: !model.isFull
            objectName: model.accessibilityID
            text: model.amountText
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: meter.amountSize
            color: RacerPalette.mist
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(meter.amountSize * 0.75)
            Layout.leftMargin: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: model.accessibilityLabel
        }
        Text {
            textFormat: Text.PlainText
            visible: model.isFull
            objectName: model.accessibilityID
            text: model.headerText
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: meter.headerSize
            color: model.accent
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(meter.headerSize * 0.75)
            elide: Text.ElideRight
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: model.accessibilityLabel
        }
    }

    Item {
        id: bar
        Layout.fillWidth: true
        implicitHeight: model.barHeight
        Accessible.ignored: true

        QtObject {
            id: eased
            property real value: model.charge
            Behavior on value {
                enabled: model.easesCharge
                NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
            }
        }
        QtObject {
            id: sprung
            property real value: model.charge
            Behavior on value {
                enabled: !model.easesCharge
                SpringAnimation {
                    readonly property var s: RacerKit.spring(0.6, 0.75)
                    spring: s.spring
                    damping: s.damping
                    epsilon: 0.25 / Math.max(1, bar.width)  // a quarter point
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: model.track
        }
        Rectangle {
            id: fill
            height: parent.height
            // Charge changes ease over 0.2 s with reduced motion, otherwise spring; a new
            // width of the bar takes effect at once.
            objectName: "meter.fill"
            width: model.fillWidth(bar.width, model.easesCharge ? eased.value : sprung.value)
            radius: height / 2
            clip: true
            color: model.fillStops.length > 0 ? model.fillStops[0] : "transparent"
            // The rainbow's five colours, evenly spaced from the leading to the trailing edge.
            Rectangle {
                id: rainbowFill
                objectName: "meter.rainbow"
                anchors.fill: parent
                radius: parent.radius
                visible: model.fillStops.length > 1
                readonly property var stops: model.fillStops
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: rainbowFill.stopColour(0) }
                    GradientStop { position: 0.25; color: rainbowFill.stopColour(1) }
                    GradientStop { position: 0.5; color: rainbowFill.stopColour(2) }
                    GradientStop { position: 0.75; color: rainbowFill.stopColour(3) }
                    GradientStop { position: 1.0; color: rainbowFill.stopColour(4) }
                }
                function stopColour(i) {
                    return stops.length > 0 ? stops[Math.min(i, stops.length - 1)] : "transparent"
                }
            }
            RacerMeterPatternOverlay {
                anchors.fill: parent
                Accessible.ignored: true
                visible: model.pattern !== ""
                pattern: model.pattern
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: model.showsFullBorder
            radius: height / 2
            color: "transparent"
            border.color: model.accent
            border.width: 2
        }
    }
}
