pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One project's tasks on "Tugas saya": the header with the project and its count, then a card
// of task rows; a row with a project opens the project's board.
Column {
    id: root

    // {name, count, index, tasks: [{title, done, priority, meta, metaOverdue, projectId}]}
    required property var group

    signal openProject(string projectId)

    spacing: Theme.spaceS

    Item {
        width: root.width
        height: Theme.sizeTap
        Accessible.role: Accessible.Heading
        Accessible.name: root.group.name + ", " + root.group.count + " tugas"

        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - countLabel.width - Theme.spaceS
            spacing: Theme.spaceS

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: "work_outline"
                size: Theme.sizeIconSmall
                tone: VeltoColors.accentCareers
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Theme.sizeIconSmall - parent.spacing
                text: root.group.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: VeltoColors.text
                font: Theme.titleSmall
            }
        }
        Label {
            id: countLabel

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.group.count
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.caption
        }
    }
    Entrance {
        width: root.width
        index: root.group.index

        SoftCard {
            width: parent.width
            cornerRadius: Theme.radiusCard

            Column {
                width: parent.width

                Repeater {
                    model: root.group.tasks

                    delegate: ItemDelegate {
                        id: row

                        required property var modelData
                        required property int index
                        readonly property bool last: row.index === root.group.tasks.length - 1
                        readonly property bool opens: row.modelData.projectId.length > 0

                        objectName: "taskRow"
                        width: root.width
                        implicitHeight: Math.max(Theme.sizeTap + Theme.spaceM, line.implicitHeight + 2 * Theme.spaceM)
                        leftPadding: Theme.spaceL
                        rightPadding: Theme.spaceL
                        topInset: 0
                        bottomInset: 0
                        hoverEnabled: row.opens
                        Accessible.name: row.modelData.title
                        onClicked: {
                            if (row.opens)
                                root.openProject(row.modelData.projectId);
                        }

                        background: Rectangle {
                            color: row.opens && row.down ? Theme.pressed : row.opens && row.hovered ? Theme.hover : Theme.transparent

                            Rectangle {
                                visible: !row.last
                                anchors.bottom: parent.bottom
                                x: Theme.spaceL
                                width: parent.width - 2 * Theme.spaceL
                                height: Theme.sizeHairline
                                color: VeltoColors.lineSoft
                            }
                        }
                        contentItem: Item { // qmllint disable
                            implicitHeight: line.implicitHeight

                            Row {
                                id: line

                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                spacing: Theme.spaceM

                                KitIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    glyph: row.modelData.done ? "check_circle" : "radio_button_unchecked"
                                    size: Theme.sizeIcon
                                    tone: row.modelData.done ? VeltoColors.ok : row.modelData.priority === "critical" ? VeltoColors.bad : row.modelData.priority === "high" ? Theme.accent : row.modelData.priority === "medium" ? VeltoColors.warn : VeltoColors.info
                                    Accessible.ignored: false
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: row.modelData.done ? "Selesai" : "Belum selesai"
                                }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - Theme.sizeIcon - (chevron.visible ? chevron.width + parent.spacing : 0) - parent.spacing
                                    spacing: Theme.spaceXxs

                                    Label {
                                        objectName: "taskTitle"
                                        width: parent.width
                                        text: row.modelData.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.WordWrap
                                        elide: Text.ElideRight
                                        maximumLineCount: 2
                                        color: row.modelData.done ? VeltoColors.muted : VeltoColors.text
                                        font.family: Theme.listTitle.family
                                        font.pointSize: Theme.listTitle.pointSize
                                        font.weight: Theme.listTitle.weight
                                        font.strikeout: row.modelData.done
                                    }
                                    Label {
                                        objectName: "taskMeta"
                                        width: parent.width
                                        visible: row.modelData.meta.length > 0
                                        text: row.modelData.meta
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: row.modelData.metaOverdue ? VeltoColors.bad : VeltoColors.muted
                                        font.family: Theme.bodySmall.family
                                        font.pixelSize: Theme.bodySmall.pixelSize
                                        font.weight: row.modelData.metaOverdue ? Font.DemiBold : Theme.bodySmall.weight
                                    }
                                }
                                KitIcon {
                                    id: chevron

                                    objectName: "taskChevron"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: row.opens
                                    glyph: Theme.iconChevron
                                    tone: VeltoColors.faint
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
