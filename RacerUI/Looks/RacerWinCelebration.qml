import QtQuick
import RacerUI

// A win celebration over the frame its caller gives it: the canvas, redrawn on every display
// frame while it plays and paused once it has finished. Give it a new identity (a new result,
// a raised celebrationRun) to play it again.
RacerWinCelebrationCanvas {
    id: celebration
    objectName: "celebration"
    Accessible.ignored: true

    FrameAnimation {
        running: celebration.animating && celebration.visible
        onTriggered: celebration.advance()
    }
}
