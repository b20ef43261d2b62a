pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One employee of the report: who, the performance label, four figures and the lateness bar.
Item {
    id: root

    required property var row
    property bool last: false
    readonly property color tone: VeltoColors[root.row.tone]

    implicitHeight: column.implicitHeight + 2 * Theme.spaceM

    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceM
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            AvatarCircle {
                size: 36
                initials: root.row.initials
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "reportName"
                    Layout.fillWidth: true
                    text: root.row.name
                    textFormat: Text.PlainText
                    font: Theme.sans(14.5, Font.DemiBold, 0)
                    color: VeltoColors.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    objectName: "reportSub"
                    Layout.fillWidth: true
                    text: root.row.sub
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Badge2 {
                objectName: "reportLabel"
                visible: root.row.label.length > 0
                text: root.row.label
                tone: root.tone
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: root.row.metrics

                delegate: ColumnLayout {
                    id: metric

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 0

                    Label {
                        objectName: "metricValue"
                        Layout.fillWidth: true
                        text: metric.modelData.value
                        textFormat: Text.PlainText
                        font: Theme.sans(13.5, Font.Bold, 0)
                        color: VeltoColors.text
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Label {
                        Layout.fillWidth: true
                        text: metric.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.micro
                        color: VeltoColors.muted
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 5
            radius: 4
            color: VeltoColors.paper2

            Rectangle {
                objectName: "latenessFill"
                width: parent.width * root.row.fill
                height: parent.height
                radius: 4
                color: root.tone
            }
        }
    }
    Rectangle {
        visible: !root.last
        anchors.bottom: parent.bottom
        x: Theme.spaceL
        width: parent.width - 2 * Theme.spaceL
        height: Theme.sizeHairline
        color: VeltoColors.lineSoft
    }
}
