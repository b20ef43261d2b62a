import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Usage

// The Qt 6.4 linter resolves neither Layout attached types nor members of lists handed over from
// C++.
// qmllint disable

// The features a person spent longest in: time and views, each against the longest.
ColumnLayout {
    id: root

    property var features: []
    readonly property real longest: {
        let max = 1;
        for (let i = 0; i < root.features.length; ++i)
            max = Math.max(max, Number(root.features[i].fgMs) || 0);
        return max;
    }

    spacing: Theme.spaceM

    Repeater {
        model: root.features

        LabeledBar {
            required property var modelData

            Layout.fillWidth: true
            label: UsageUi.usageLabel(modelData.feature ?? modelData.key)
            valueText: UsageUi.formatScreenTime(modelData.fgMs) + " · " + (modelData.views ?? 0) + "×"
            fraction: (Number(modelData.fgMs) || 0) / root.longest
        }
    }
}
