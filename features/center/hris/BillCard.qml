import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The bill of one subscription: the renewal day on a tint of the card's colour, the name, vendor
// and cycle, the days left (or the status) in that colour, and the cost.
SoftCard {
    id: root

    // {index, day, dayMuted, month, name, line, due, cost, tone}
    required property var modelData
    readonly property color tone: CenterUi.tone(root.modelData.tone)

    signal opened(int index)

    objectName: "bill_" + root.modelData.name
    innerPadding: Theme.spaceML
    tappable: true
    accessibleLabel: root.modelData.name + ", " + root.modelData.due
    onTapped: root.opened(root.modelData.index)

    RowLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            radius: Theme.radiusNote
            color: VeltoColors.tint(root.tone)

            Column {
                anchors.centerIn: parent

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.modelData.day
                    textFormat: Text.PlainText
                    font: Theme.brandTitle
                    color: root.modelData.dayMuted ? VeltoColors.muted : root.tone
                }
                Label {
                    visible: text.length > 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.modelData.month
                    textFormat: Text.PlainText
                    font: Theme.sans(10.5, Font.Bold, 0)
                    color: root.tone
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.modelData.name
                textFormat: Text.PlainText
                font: Theme.sans(15, Font.Bold, 0)
                color: VeltoColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: root.modelData.line
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
                elide: Text.ElideRight
            }
            Label {
                objectName: "billDue"
                Layout.fillWidth: true
                text: root.modelData.due
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: root.tone
                elide: Text.ElideRight
            }
        }
        Label {
            text: root.modelData.cost
            textFormat: Text.PlainText
            font: Theme.sans(15, Font.ExtraBold, 0)
            color: VeltoColors.text
        }
    }
}
