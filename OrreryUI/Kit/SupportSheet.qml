import QtQuick
import QtQuick.Controls
import OrreryUI

// A modal support sheet over the window: its ideal width, at least its minimum, at most the
// window less 24 points a side, as tall as its content within the same margin. A smaller
// window gets a sheet filling it. The content, handed through the style's `sheet`, scrolls
// when it is taller than the sheet. While `busy`, Escape and clicks outside do nothing.
Popup {
    id: sheet

    property var style: null
    property bool busy: false
    property real minimumWidth: 460
    property real idealWidth: 460
    property real minimumHeight: 400
    property Item content: null
    readonly property alias scrollArea: flick

    // The tallest the sheet can be in this window: content that fills the window's height
    // takes this, so nothing of it hides below the sheet's edge.
    readonly property real roomHeight: SupportSheetSize.frame(minimumWidth, idealWidth, minimumHeight, 1e9,
                                                                   parent ? parent.width : 0,
                                                                   parent ? parent.height : 0).height
    readonly property rect frame: SupportSheetSize.frame(minimumWidth, idealWidth, minimumHeight,
                                                         decorated.implicitHeight,
                                                         parent ? parent.width : 0, parent ? parent.height : 0)

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    x: frame.x
    y: frame.y
    width: frame.width
    height: frame.height
    closePolicy: busy ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)

    background: Rectangle {
        color: sheet.palette.window
        radius: sheet.style ? 0 : 10
        border.width: sheet.style ? 0 : 1
        border.color: sheet.palette.mid
    }

    contentItem: Flickable {
        id: flick
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, decorated.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        // Shown for content that really overflows the sheet: not while the sheet opens with no
        // height yet (the bar would stay in view through its fade), nor for a fraction of a point.
        readonly property bool overflows: height > 0 && contentHeight - height > 0.5
        ScrollBar.vertical: ScrollBar { policy: flick.overflows ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
        // Tab keeps the control it reaches in view.
        FocusFollower { area: flick }
        // The keys no control takes scroll the sheet, so what lies below its last control can
        // be read.
        KeyScroller {
            id: keyScroller
            area: flick
        }
        Keys.onPressed: event => keyScroller.handle(event)

        SupportDecorated {
            id: decorated
            width: flick.width
            height: Math.max(flick.height, implicitHeight)
            style: sheet.style
            role: "sheet"
            fillWidth: true
            content: sheet.content
        }
    }
}
