import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core

// A line of the HR summary: a label on the left, figures on the right.
RowLayout {
    id: root

    required property var modelData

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
        font: Theme.count
        color: VeltoColors.ink3
    }
}
