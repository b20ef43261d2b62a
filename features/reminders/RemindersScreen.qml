pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Reminders

// The reminders and bills: the bills summary, the filter, and the reminders by urgency with
// done and undo.
Rectangle {
    id: root

    property var route: ({})

    objectName: "remindersScreen"
    color: VeltoColors.paper
    Component.onCompleted: list.start()

    RemindersListState {
        id: list

        objectName: "remindersListState"
        onDoneShown: (text, id) => toasts.show(text, false, "Urungkan", () => list.undo(id))
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pengingat"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceL + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ContentWidth {
            y: Theme.spaceS
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: 0

                SkeletonList {
                    visible: !list.loaded
                    Layout.fillWidth: true
                    rowCount: 4
                }
                ReminderSummary {
                    visible: list.loaded
                    Layout.fillWidth: true
                    summary: list.summary
                }
                ReminderSegment {
                    visible: list.loaded
                    Layout.topMargin: Theme.spaceL
                    Layout.fillWidth: true
                    index: list.segment
                    onPicked: index => list.segment = index
                }
                Repeater {
                    model: list.sections

                    ColumnLayout {
                        id: block

                        required property var modelData

                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.topMargin: 22
                            Layout.bottomMargin: 8
                            Layout.leftMargin: 4
                            text: block.modelData.title.toUpperCase() + "  " + block.modelData.count
                            textFormat: Text.PlainText
                            color: block.modelData.danger ? VeltoColors.bad : VeltoColors.muted
                            font: Theme.labelSmall
                            Accessible.role: Accessible.Heading
                            Accessible.name: block.modelData.title + ", " + block.modelData.count
                        }
                        SoftCard {
                            Layout.fillWidth: true
                            implicitHeight: rows.implicitHeight

                            Column {
                                id: rows

                                width: parent.width

                                Repeater {
                                    model: block.modelData.tiles

                                    ReminderTile {
                                        required property var modelData
                                        required property int index

                                        width: rows.width
                                        tile: modelData
                                        last: index === block.modelData.tiles.length - 1
                                        onDoneRequested: list.done(modelData.id)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    ToastHost {
        id: toasts
    }
}
