import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps and lists
// handed over from C++.
// qmllint disable

// Who saw the own story: the count, a chip per reaction with its tally, one row per viewer.
VeltoSheet {
    id: root

    required property StoryViewerState viewer

    function openFor() {
        root.viewer.openViewers();
        root.open();
    }

    objectName: "storyViewersSheet"
    parent: Overlay.overlay
    onClosed: root.viewer.closeViewers()

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: Theme.spaceS

        SkeletonList {
            Layout.fillWidth: true
            visible: root.viewer.viewersLoading
            rowCount: 3
        }
        ErrorState {
            Layout.fillWidth: true
            visible: !root.viewer.viewersLoading && root.viewer.viewersError.length > 0
            error: root.viewer.viewersError
            defaultTitle: "Gagal memuat"
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: !root.viewer.viewersLoading && root.viewer.viewersError.length === 0

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    text: "Dilihat oleh"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleMediumBold
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "storyViewersCount"
                    text: root.viewer.viewers.length + " orang"
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
            Repeater {
                model: root.viewer.tally

                Rectangle {
                    id: tallyChip

                    required property var modelData

                    objectName: "storyTallyChip"
                    implicitWidth: tallyRow.implicitWidth + 20
                    implicitHeight: tallyRow.implicitHeight + 8
                    radius: 20
                    color: VeltoColors.paper2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: tallyChip.modelData.emoji + " " + tallyChip.modelData.count

                    // The emoji and the count are two texts: the count's face has no colour
                    // emoji and its fallback would draw a black outline.
                    Row {
                        id: tallyRow

                        anchors.centerIn: parent
                        spacing: 4

                        Text {
                            objectName: "storyTallyEmoji"
                            anchors.verticalCenter: parent.verticalCenter
                            text: tallyChip.modelData.emoji
                            textFormat: Text.PlainText
                            font.family: Theme.emojiFamily
                            font.pixelSize: 16
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(tallyChip.modelData.count)
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            font: Theme.labelLarge
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: VeltoColors.lineSoft
            visible: !root.viewer.viewersLoading && root.viewer.viewersError.length === 0
        }
        EmptyState {
            Layout.fillWidth: true
            visible: !root.viewer.viewersLoading && root.viewer.viewersError.length === 0 && root.viewer.viewers.length === 0
            compact: true
            glyph: Theme.iconHidden
            title: "Belum ada yang melihat"
            message: "Penonton story ini akan tampil di sini."
        }
        Repeater {
            model: root.viewer.viewersLoading ? [] : root.viewer.viewers

            KitItemDelegate {
                id: row

                required property var modelData

                Layout.fillWidth: true
                Accessible.name: row.modelData.name

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    ChatAvatar {
                        size: 42
                        source: row.modelData.avatarUrl
                        name: row.modelData.name
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.listTitle
                        }
                        Label {
                            Layout.fillWidth: true
                            text: UiKit.relativeTime(row.modelData.viewedAt)
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                            font: Theme.helper
                        }
                    }
                    Text {
                        visible: row.modelData.emoji.length > 0
                        text: row.modelData.emoji
                        textFormat: Text.PlainText
                        font.family: Theme.emojiFamily
                        font.pixelSize: 22
                    }
                }
            }
        }
        Item {
            implicitHeight: Theme.spaceL
        }
    }
}
