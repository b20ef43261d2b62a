pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Reminders

// The reminders and bills: the bills summary, the filter, the reminders by urgency with done
// and undo, and the editor for a new or a tapped one.
Rectangle {
    id: root

    property var route: ({})

    objectName: "remindersScreen"
    color: VeltoColors.paper
    Component.onCompleted: list.start(String(root.route.location ?? ""))

    RemindersListState {
        id: list

        objectName: "remindersListState"
        onDoneShown: (text, id) => toasts.show(text, false, "Urungkan", () => list.undo(id))
        onFailed: text => toasts.show(text, true, "", null)
        // Deferred: a store already loaded answers before the page has its window.
        onEditRequested: (id, kind) => Qt.callLater(editor.edit, id, kind)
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
        PullToRefresh {
            target: flick
            running: list.syncing
            onTriggered: list.refresh()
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

                ReminderSummary {
                    Layout.fillWidth: true
                    summary: list.summary
                }
                ReminderSegment {
                    Layout.topMargin: Theme.spaceL
                    Layout.fillWidth: true
                    index: list.segment
                    onPicked: index => list.segment = index
                }
                RowLayout {
                    objectName: "remindersSyncLine"
                    visible: list.syncText !== ""
                    Layout.topMargin: Theme.spaceM
                    Layout.fillWidth: true
                    spacing: Theme.spaceS
                    Accessible.role: Accessible.StaticText
                    Accessible.name: list.syncText
                    Accessible.description: "live"

                    KitIcon {
                        glyph: list.offline ? "cloud_off" : "cloud_upload"
                        size: 16
                        tone: VeltoColors.muted
                    }
                    Label {
                        Layout.fillWidth: true
                        text: list.syncText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
                SkeletonList {
                    visible: !list.loaded
                    Layout.topMargin: Theme.spaceL
                    Layout.fillWidth: true
                    rowCount: 3
                }
                EmptyState {
                    objectName: "remindersEmpty"
                    visible: list.loaded && list.sections.length === 0
                    Layout.topMargin: Theme.spaceXl
                    Layout.fillWidth: true
                    glyph: list.empty.glyph
                    title: list.empty.title
                    message: list.empty.message
                    hasAction: list.empty.action !== ""
                    actionLabel: list.empty.action
                    actionGlyph: list.empty.actionGlyph ?? Theme.iconAdd
                    onAction: editor.edit("", list.empty.kind)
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
                                        onClicked: editor.edit(modelData.id, "")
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
    AccentButton {
        objectName: "remindersAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        glyph: "alarm_add"
        text: list.segment === 1 ? "Tagihan baru" : "Tambah"
        onClicked: editor.edit("", list.segment === 1 ? "bill" : "")
    }
    ReminderEditorSheet {
        id: editor

        anchors.fill: parent
        onDone: toast => toasts.show(toast, false, "", null)
    }
    ToastHost {
        id: toasts
    }
}
