import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One task of the list: a card with a priority edge, the complete button, the title and what is
// known of the task; it slides right to complete or reopen and left to delete.
SwipeRow {
    id: root

    required property var task

    signal toggled
    signal removed
    signal opened

    group: "tasks"
    onClicked: root.opened()
    // The allowed directions: a done project task does not slide, an open one only rightwards.
    property SwipeAction toggleAction: SwipeAction {
        glyph: root.task.done ? "replay" : Theme.iconCheck
        label: root.task.done ? "Buka lagi" : "Selesai"
        tone: VeltoColors.ok
        onTriggered: root.toggled()
    }
    property SwipeAction deleteAction: SwipeAction {
        glyph: "delete"
        label: "Hapus"
        destructive: true
        onTriggered: root.removed()
    }

    startActions: root.task.swipeStart ? [root.toggleAction] : []
    endActions: root.task.swipeEnd ? [root.deleteAction] : []

    Rectangle {
        implicitWidth: root.width
        implicitHeight: body.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusControl
        color: VeltoColors.surface
        clip: true

        Rectangle {
            width: Theme.spaceXs
            height: parent.height
            color: root.task.color
        }
        RowLayout {
            id: body

            x: Theme.spaceS
            y: Theme.spaceM
            width: parent.width - Theme.spaceS - Theme.spaceM
            spacing: Theme.spaceXs

            BusyIndicator {
                visible: root.task.busy
                Layout.preferredWidth: Theme.sizeTap
                Layout.preferredHeight: Theme.sizeSpinnerSmall
            }
            KitToolButton {
                objectName: "toggle"
                visible: !root.task.busy
                ToolTip.text: root.task.done ? "Tandai belum selesai" : "Tandai selesai"
                ToolTip.visible: hovered
                Accessible.name: ToolTip.text
                onClicked: root.toggled()

                contentItem: KitIcon {
                    glyph: root.task.done ? Theme.iconSuccess : "radio_button_unchecked"
                    tone: root.task.done ? VeltoColors.ok : root.task.priorityColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Label {
                    Layout.fillWidth: true
                    text: root.task.title
                    textFormat: Text.PlainText
                    font: Qt.font({
                        "family": Theme.listTitle.family,
                        "pixelSize": Theme.listTitle.pixelSize,
                        "weight": Theme.listTitle.weight,
                        "strikeout": root.task.done
                    })
                    color: root.task.done ? VeltoColors.muted : VeltoColors.text
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    wrapMode: Text.Wrap
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: root.task.metas

                        Row {
                            id: metaItem

                            required property var modelData

                            spacing: Theme.spaceXs

                            KitIcon {
                                glyph: metaItem.modelData.icon
                                size: Theme.sizeIconTiny
                                tone: metaItem.modelData.color
                                Accessible.ignored: (metaItem.modelData.announce ?? "").length === 0
                                Accessible.name: metaItem.modelData.announce ?? ""
                            }
                            Label {
                                visible: text.length > 0
                                text: metaItem.modelData.text
                                textFormat: Text.PlainText
                                font: Theme.captionRegular
                                color: metaItem.modelData.color
                            }
                        }
                    }
                    Rectangle {
                        visible: root.task.projectChip !== undefined
                        width: chipRow.implicitWidth + 2 * Theme.spaceS
                        height: chipRow.implicitHeight + Theme.spaceXs
                        radius: height / 2
                        color: VeltoColors.kraftLight

                        Row {
                            id: chipRow

                            anchors.centerIn: parent
                            spacing: Theme.spaceXs

                            KitIcon {
                                glyph: root.task.project ? "view_kanban" : "folder_open"
                                size: Theme.sizeIconTiny
                                tone: VeltoColors.kraftDark
                            }
                            Label {
                                width: Math.min(implicitWidth, Theme.sizeThumb + 2 * Theme.spaceXl)
                                text: root.task.projectChip ?? ""
                                textFormat: Text.PlainText
                                font: Theme.labelSmall
                                color: VeltoColors.kraftDark
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }
}
