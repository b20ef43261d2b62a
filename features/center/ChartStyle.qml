pragma Singleton

import QtQuick
import Velto.Core
import Velto.Widgets

// The one look of the Center's charts: the text of their labels and legends and the colours of
// their series, in order, from the active palette.
QtObject {
    // 11 pt, weight 600, muted, with tabular figures so that the values of a scale line up.
    readonly property font label: Theme.tabular(Theme.sans(11, Font.DemiBold, 0))
    readonly property color labelColor: VeltoColors.muted
    readonly property var series: [Theme.primary, Theme.accent, VeltoColors.info, VeltoColors.ok, VeltoColors.warn]

    // The label style at another size (legends 12 pt, bar labels 10 pt).
    function labelAt(size: real): font {
        return Theme.tabular(Theme.sans(size, Font.DemiBold, 0));
    }
}
