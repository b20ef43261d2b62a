import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// Up to three headline figures of an activity, side by side in equal shares.
RowLayout {
    id: root

    property var activity: ({})

    spacing: Theme.spaceS

    Repeater {
        model: ActivityDisplay.stats(root.activity)

        Column {
            required property var modelData

            Layout.fillWidth: true
            Layout.preferredWidth: 1

            Label {
                font: Theme.labelSmall
                color: VeltoColors.muted
                textFormat: Text.PlainText
                text: parent.modelData.label
            }
            Label {
                font: Theme.sans(16, Font.Bold, 0)
                color: VeltoColors.text
                textFormat: Text.PlainText
                text: parent.modelData.value
            }
        }
    }
}
