import QtQuick
import QtQuick.Layouts
import RacerUI

// The coin shop's upgrade panel: the vehicle with the level the purchase reaches and its pips
// after it (beside the heading when they fit, else under it), the strength's value now and
// next, a bar showing both, and a note when the level adds nothing.
ColumnLayout {
    id: panel
    // The presenter's upgrade map.
    property var upgrade: ({})
    property string theme: "street"
    property string vehicleID: ""
    property color accent: RacerPalette.cream

    // The heading beside the pips, else above them: the first that fits.
    // Taken after the layout pass that changed the width, so the new arrangement is laid out
    // by a pass of its own.
    readonly property bool fitsBeside: RacerKit.firstThatFits(width, [heading.implicitWidth + 12 + pips.implicitWidth,
                                                                      Math.max(heading.implicitWidth, pips.implicitWidth)]) === 0
    property bool pipsBeside: true
    function arrange() { pipsBeside = fitsBeside }
    onFitsBesideChanged: Qt.callLater(arrange)
    Component.onCompleted: arrange()

    spacing: 18

    GridLayout {
        Layout.fillWidth: true
        columns: panel.pipsBeside ? 3 : 1
        columnSpacing: 12
        rowSpacing: 10

        RowLayout {
            id: heading
            spacing: 12
            RacerVehicleArt {
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                theme: panel.theme
                vehicleID: panel.vehicleID
                artHeight: 64
                thumbnail: true
                Accessible.ignored: true
            }
            ColumnLayout {
                spacing: 2
                RacerText {
                    text: panel.upgrade.vehicleName || ""
                    base: 20
                    font.weight: Font.ExtraBold
                }
                RacerText {
                    objectName: "purchase.level"
                    text: panel.upgrade.levelLine || ""
                    base: 15
                    font.weight: Font.Bold
                    color: panel.upgrade.turboLevel ? RacerPalette.gold : RacerPalette.mist
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Item { Layout.fillWidth: true; visible: panel.pipsBeside }
        RacerPips {
            id: pips
            Layout.alignment: Qt.AlignVCenter
            level: panel.upgrade.level || 0
            count: panel.upgrade.count || 0
            turboFrom: panel.upgrade.turboFrom
            turboLocked: false
            labelled: false
            tint: panel.accent
            size: 14
        }
    }

    // The value now and next.
    RowLayout {
        objectName: "purchase.change"
        spacing: 10
        Accessible.role: Accessible.StaticText
        Accessible.name: panel.upgrade.changeAccessibilityLabel || ""
        property string text: panel.upgrade.changeText || ""
        RacerSymbol {
            name: panel.upgrade.symbol || ""
            pointSize: 26
            color: panel.accent
            Accessible.ignored: true
        }
        RacerText {
            text: panel.upgrade.changeText || ""
            base: 34
            font.weight: Font.Black
            Accessible.ignored: true
        }
    }

    // The bar: the next value's share in the accent at 45 %, the present one solid.
    Item {
        id: changeBar
        Layout.fillWidth: true
        Layout.preferredHeight: 16
        Accessible.ignored: true
        Rectangle { anchors.fill: parent; radius: height / 2; color: RacerPalette.night }
        Rectangle {
            objectName: "purchase.nextShare"
            height: parent.height
            width: changeBar.width * (panel.upgrade.nextShare || 0)
            radius: height / 2
            color: Qt.rgba(panel.accent.r, panel.accent.g, panel.accent.b, 0.45)
        }
        Rectangle {
            objectName: "purchase.nowShare"
            height: parent.height
            width: changeBar.width * (panel.upgrade.nowShare || 0)
            radius: height / 2
            color: panel.accent
        }
    }

    RowLayout {
        objectName: "purchase.noChange"
        Layout.fillWidth: true
        visible: (panel.upgrade.noChange || "") !== ""
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: panel.upgrade.noChange || ""
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            name: "info.circle.fill"
            pointSize: noChangeText.font.pixelSize
            color: RacerPalette.cream
            Accessible.ignored: true
        }
        RacerText {
            id: noChangeText
            Layout.fillWidth: true
            text: panel.upgrade.noChange || ""
            base: 16
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
