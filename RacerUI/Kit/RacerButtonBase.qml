import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The one button body behind every button style: `kind` picks the look, which C++ decides
// for the current state (RacerKit.buttonLook); this file only lays it out and animates it.
T.AbstractButton {
    id: control

    property string kind: "action"
    property string symbol: ""        // optional icon before the label
    property string theme: "street"   // choice chips fill with the edition accent
    property bool selected: false
    property bool destructive: false  // a question's erasing action (RacerButtonState)
    // The window's compact flag, unless a view measures its own room (the coin-shop sheet).
    property bool compact: RacerEnvironment.compact

    readonly property var look: RacerKit.buttonLook(kind, compact, enabled, pressed, selected, theme, destructive)
    readonly property real labelSize: look.usesHeadlineStyle
        ? RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
        : RacerKit.fontSize(look.fontBase, look.fontMaxScale, RacerEnvironment.textScale, RacerEnvironment.largerText)
    readonly property var springing: RacerKit.spring(0.25, 0.7)

    leftPadding: look.horizontalPadding
    rightPadding: look.horizontalPadding
    topPadding: look.verticalPadding
    bottomPadding: look.verticalPadding
    implicitWidth: look.fixedSide > 0 ? look.fixedSide
                                      : Math.max(implicitContentWidth + leftPadding + rightPadding, look.minimumHeight,
                                                 look.minimumWidth)
    implicitHeight: look.fixedSide > 0 ? look.fixedSide
                                       : Math.max(implicitContentHeight + topPadding + bottomPadding, look.minimumHeight)
    Layout.fillWidth: look.fillsWidth
    opacity: look.opacity
    scale: look.scale
    transformOrigin: Item.Center
    Behavior on scale {
        enabled: control.look.springs
        SpringAnimation { spring: control.springing.spring; damping: control.springing.damping; epsilon: 0.002 }
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    // Enter presses the button the keyboard moved to, as Space does.
    Keys.onReturnPressed: event => { if (control.visualFocus) control.clicked(); else event.accepted = false }
    Keys.onEnterPressed: event => { if (control.visualFocus) control.clicked(); else event.accepted = false }

    contentItem: Item {
        // The label's own width, not its laid-out one, so a button is as wide as its label
        // until its parent gives it less. It is read from an unwrapped copy of the label: a
        // wrapping text's implicit width follows the width it was given, which here follows
        // the button's, and that circle could leave a button narrower than its label.
        implicitWidth: (icon.visible ? icon.implicitWidth + row.spacing : 0) + (label.visible ? naturalLabel.implicitWidth : 0)
        implicitHeight: Math.max(icon.visible ? icon.implicitHeight : 0, label.visible ? label.implicitHeight : 0)
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            RacerSymbol {
                id: icon
                visible: control.look.showsCheckmark || control.symbol !== ""
                name: control.look.showsCheckmark ? "checkmark" : control.symbol
                pointSize: control.look.showsCheckmark ? 13 : control.labelSize
                color: control.look.foreground
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                id: label
                text: control.text
                visible: text !== ""
                // The room is worked out from sums that need not come back to the label's own
                // width exactly (a scaled size such as 17 × 1.6 is not a whole binary number):
                // a hair's difference must not cut a label that fits.
                width: Math.max(0, Math.min(naturalLabel.implicitWidth,
                                            control.availableWidth - (icon.visible ? icon.width + row.spacing : 0) + 0.01))
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: control.labelSize
                color: control.look.foreground
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: control.look.lineLimit > 0 ? control.look.lineLimit : 1000
                wrapMode: control.look.lineLimit === 1 ? Text.NoWrap : Text.WordWrap
                // A long label shrinks to its style's smallest scale, then is cut.
                fontSizeMode: control.look.minimumScaleFactor < 1 ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: Math.floor(control.labelSize * control.look.minimumScaleFactor)
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        // The label on one line, never drawn: its implicit width is the label's natural one.
        Text {
            textFormat: Text.PlainText
            id: naturalLabel
            visible: false
            text: label.text
            font: label.font
            Accessible.ignored: true
        }
    }

    // Where the keyboard's focus is.
    RacerFocusRing {
        target: control
        cornerRadius: control.look.shape === "roundedRectangle" ? control.look.cornerRadius : control.height / 2
    }

    background: Item {
        implicitWidth: control.look.fixedSide
        implicitHeight: control.look.minimumHeight
        RacerSoftShadow {
            visible: control.look.shadowOpacity > 0
            shapeWidth: parent.width
            shapeHeight: parent.height
            cornerRadius: parent.height / 2
            blurRadius: 14
            color: Qt.rgba(RacerPalette.gold.r, RacerPalette.gold.g, RacerPalette.gold.b, control.look.shadowOpacity)
            x: -margin
            y: -margin + 6
            width: implicitWidth
            height: implicitHeight
        }
        Rectangle {
            anchors.fill: parent
            visible: control.look.shape !== "none"
            radius: control.look.shape === "roundedRectangle" ? control.look.cornerRadius : height / 2
            color: control.look.hasFill ? Qt.rgba(control.look.fill.r, control.look.fill.g, control.look.fill.b,
                                                  control.look.fillOpacity)
                                        : "transparent"
            gradient: control.look.fillIsGoldGradient ? goldGradient : null
            border.width: control.look.hasStroke ? 1 : 0
            border.color: Qt.rgba(control.look.stroke.r, control.look.stroke.g, control.look.stroke.b,
                                  control.look.strokeOpacity)
            Gradient {
                id: goldGradient
                GradientStop { position: 0; color: RacerPalette.goldLight }
                GradientStop { position: 1; color: RacerPalette.gold }
            }
        }
    }
}
