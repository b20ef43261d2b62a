import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Insights

// One line of a statistics list: the label, and the value at the end in its colour.
RowLayout {
    id: root

    // {label, value, tone}
    required property var modelData

    Label {
        Layout.fillWidth: true
        topPadding: Theme.spaceXs
        bottomPadding: Theme.spaceXs
        text: root.modelData.label
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.text
    }
    Label {
        text: root.modelData.value
        textFormat: Text.PlainText
        font.pixelSize: Theme.listTitle.pixelSize
        font.weight: Font.Bold
        color: (root.modelData.tone ?? "").length > 0 ? InsightsUi.color(root.modelData.tone) : VeltoColors.text
    }
}
