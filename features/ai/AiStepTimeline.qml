pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The tool steps of an answer in a card that opens on tap: the running step's label or the
// count of finished and failed steps, then one row per step on a rail of dots.
Rectangle {
    id: root

    required property var steps
    required property var summary
    property bool open: false

    implicitHeight: column.implicitHeight
    radius: Theme.radiusControl
    color: VeltoColors.paper
    border.color: VeltoColors.lineSoft
    border.width: Theme.sizeHairline
    clip: true

    Column {
        id: column

        width: parent.width

        ItemDelegate {
            id: header

            objectName: "stepTimelineHeader"
            width: parent.width
            implicitHeight: Math.max(44, headerRow.implicitHeight)
            Accessible.role: Accessible.Button
            Accessible.name: root.summary.text + ", " + root.summary.total + " langkah. " + (root.open ? "Ketuk untuk menutup" : "Ketuk untuk melihat langkah")
            onClicked: root.open = !root.open
            background: Item {}
            contentItem: RowLayout {
                id: headerRow

                spacing: Theme.spaceS
                BusyIndicator {
                    visible: root.summary.spinning
                    running: visible
                    Layout.preferredWidth: Theme.sizeSpinnerSmall
                    Layout.preferredHeight: Theme.sizeSpinnerSmall
                }
                KitIcon {
                    visible: !root.summary.spinning
                    glyph: root.summary.failed ? "rule" : "checklist"
                    size: 17
                    tone: root.summary.failed ? VeltoColors.warn : VeltoColors.ok
                }
                Text {
                    Layout.fillWidth: true
                    text: root.summary.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font.family: Theme.bodySmall.family
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.weight: Font.DemiBold
                }
                Text {
                    text: root.summary.total
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.labelSmall
                }
                KitIcon {
                    glyph: "expand_more"
                    size: 20
                    tone: VeltoColors.faint
                    rotation: root.open ? 180 : 0
                    Behavior on rotation {
                        NumberAnimation {
                            duration: Motion.reduced ? 0 : 200
                            easing.type: Easing.OutCubic
                        }
                    }
                }
            }
        }
        Column {
            visible: root.open
            x: Theme.spaceM
            width: parent.width - Theme.spaceM * 2
            bottomPadding: Theme.spaceS
            Repeater {
                model: root.steps
                delegate: RowLayout {
                    id: row

                    required property var modelData
                    required property int index
                    readonly property bool failed: row.modelData.status === "error"
                    readonly property bool running: row.modelData.status === "running" && root.summary.spinning

                    width: parent.width
                    spacing: Theme.spaceS
                    Item {
                        Layout.preferredWidth: 18
                        Layout.fillHeight: true
                        Layout.minimumHeight: stepText.implicitHeight + Theme.spaceS
                        Rectangle {
                            visible: row.index < root.steps.length - 1
                            x: 8
                            y: 15
                            width: 1.5
                            height: parent.height - 15
                            color: VeltoColors.line
                        }
                        Rectangle {
                            width: 15
                            height: 15
                            radius: 7.5
                            color: Qt.alpha(row.failed ? VeltoColors.bad : (row.running ? VeltoColors.accentAi : VeltoColors.ok), 0.14)
                            KitIcon {
                                anchors.centerIn: parent
                                glyph: row.running ? "more_horiz" : (row.failed ? "close" : "check")
                                size: 11
                                tone: row.failed ? VeltoColors.bad : (row.running ? VeltoColors.accentAi : VeltoColors.ok)
                            }
                        }
                    }
                    Column {
                        id: stepText

                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        bottomPadding: Theme.spaceS
                        Text {
                            width: parent.width
                            text: row.modelData.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: row.failed ? VeltoColors.bad : VeltoColors.text
                            font.family: Theme.bodySmall.family
                            font.pixelSize: Theme.bodySmall.pixelSize
                            font.weight: Font.Medium
                        }
                        Text {
                            width: parent.width
                            visible: row.modelData.detail !== ""
                            text: row.modelData.detail
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.captionRegular
                        }
                    }
                }
            }
        }
    }
}
