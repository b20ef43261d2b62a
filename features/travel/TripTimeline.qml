pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// A trip's progress in five steps (submitted, leader, finance, departed, report) read from its
// status alone, with the reason box of a rejected or cancelled trip below.
ColumnLayout {
    id: root

    required property var trip
    readonly property var look: looks.timelineOf(root.trip)

    spacing: Theme.spaceM

    TripDetailScreenState {
        id: looks
    }
    RowLayout {
        objectName: "tripTimeline"
        Layout.fillWidth: true
        spacing: 0
        Accessible.role: Accessible.StaticText
        Accessible.name: root.look.label

        Repeater {
            model: root.look.steps

            delegate: ColumnLayout {
                id: step

                required property var modelData

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: Theme.spaceXs
                Accessible.ignored: true

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 2
                        color: step.modelData.first ? Theme.transparent : step.modelData.done ? VeltoColors.ok : VeltoColors.line
                    }
                    Rectangle {
                        implicitWidth: 22
                        implicitHeight: 22
                        radius: width / 2
                        border.width: 2
                        border.color: step.modelData.done ? VeltoColors.ok : VeltoColors.line
                        color: step.modelData.done ? VeltoColors.ok : VeltoColors.surface

                        KitIcon {
                            visible: step.modelData.done
                            anchors.centerIn: parent
                            glyph: "check"
                            size: 14
                            tone: Theme.textOnDark
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 2
                        color: step.modelData.last ? Theme.transparent : step.modelData.nextDone ? VeltoColors.ok : VeltoColors.line
                    }
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: step.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.sans(11.5, Font.Bold, 0)
                    color: VeltoColors.text
                }
                Label {
                    visible: step.modelData.hasSubtitle
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: step.modelData.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.sans(10.5, Font.Normal, 0)
                    color: VeltoColors.muted
                }
            }
        }
    }
    Rectangle {
        objectName: "tripTimelineBox"
        visible: root.look.box.shown
        Layout.fillWidth: true
        implicitHeight: boxRow.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusNote
        color: VeltoColors.badSoft
        border.width: 1
        border.color: VeltoColors.tint(VeltoColors.bad, 0.3)

        RowLayout {
            id: boxRow

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceS

            KitIcon {
                Layout.alignment: Qt.AlignTop
                glyph: root.look.box.glyph
                size: 18
                tone: VeltoColors.bad
            }
            Label {
                Layout.fillWidth: true
                text: root.look.box.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.caption
                color: VeltoColors.text
            }
        }
    }
}
