import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// A line of the HR summary: a label on the left, figures on the right.
RowLayout {
    id: root

    required property var modelData

    objectName: "hrLine_" + root.modelData.left

    Label {
        Layout.fillWidth: true
        text: root.modelData.left
        textFormat: Text.PlainText
        font: Theme.bodyMedium
        color: VeltoColors.text
    }
    Label {
        text: root.modelData.right
        textFormat: Text.PlainText
        font: Theme.tabular(Theme.count)
        color: VeltoColors.ink3
    }
}
