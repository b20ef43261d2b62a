import QtQuick
import QtQuick.Controls
import Velto.Core

// A circular progress spinner as a control: the open ring of ArcRing, which turns while the
// indicator runs and is visible.
BusyIndicator {
    id: root

    property real stroke: 2.4
    property color tone: VeltoTheme.brandOrange
    // The colour right behind the spinner, in which the open quarter is drawn.
    property color backdrop: Theme.transparent

    padding: 0

    // No id inside: an id would make the deferred content item immediate.
    contentItem: ArcRing {
        stroke: root.stroke
        tone: root.tone
        backdrop: root.backdrop
        running: root.running
    }
}
