import QtQuick
import QtQuick.Controls

// The vertical bar of a scrolling page or sheet: shown for as long as there is more to see than
// fits, so a child or a grown-up knows the rest is below; none while everything fits.
// Attach it as `ScrollBar.vertical: RacerScrollBar {}`.
ScrollBar {
    policy: size < 0.999 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
}
