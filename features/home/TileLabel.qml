import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Home

// A tile's label: centred, two lines at most, and a single long word shrinks instead of breaking.
Text {
    id: root

    property bool shrink: true

    color: VeltoColors.text
    textFormat: Text.PlainText
    font.family: HomeMetrics.tileLabel.family
    font.weight: Font.DemiBold
    // The theme's type is in points at 96 dpi (0.75 point to the pixel).
    readonly property real points: 0.75 * (root.shrink && root.width > 0 ? FeatureKit.labelSize(root.text, HomeMetrics.tileLabel, root.width) : HomeMetrics.labelSize)

    font.pointSize: root.points
    lineHeight: 1.2
    horizontalAlignment: Text.AlignHCenter
    maximumLineCount: 2
    wrapMode: Text.Wrap
    elide: Text.ElideRight
}
