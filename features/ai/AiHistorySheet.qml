import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The stored conversations: open one, delete one, or start a new one.
VeltoSheet {
    id: root

    required property AiScreenState screen

    signal newChat
    // The person asked to delete a thread; the page asks again first.
    signal deleteAsked(var thread)

    // Opens on six tenths of the window, room for a good part of a long history.
    openFraction: 0.6
    minFraction: 0.3
    maxFraction: 0.92
    onOpened: {
        root.screen.history.setShown(true);
        root.screen.history.refresh();
    }
    onClosed: root.screen.history.setShown(false)

    ColumnLayout {
        x: Theme.spaceXl
        width: parent ? parent.width - 2 * Theme.spaceXl : 0
        spacing: Theme.spaceSM

        // The title shares its row with the new-chat button.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: "Riwayat percakapan"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            TextLinkButton {
                objectName: "aiHistoryNew"
                text: "Baru"
                glyph: "add_comment"
                onClicked: {
                    root.close();
                    root.newChat();
                }
            }
        }
        SkeletonList {
            Layout.fillWidth: true
            visible: root.screen.history.loading
            rowCount: 4
        }
        ErrorState {
            Layout.fillWidth: true
            visible: !root.screen.history.loading && root.screen.history.error !== ""
            error: root.screen.history.error
            defaultTitle: "Gagal memuat"
            compact: true
            canRetry: true
            onRetry: root.screen.history.refresh()
        }
        EmptyState {
            Layout.fillWidth: true
            visible: !root.screen.history.loading && root.screen.history.error === "" && root.screen.history.threads.length === 0
            compact: true
            glyph: "forum"
            title: "Belum ada percakapan"
            message: "Pertanyaan yang Anda kirim ke Velto AI akan tersimpan di sini."
        }
        SoftCard {
            Layout.fillWidth: true
            visible: root.screen.history.threads.length > 0
            implicitHeight: threadColumn.implicitHeight

            Column {
                id: threadColumn

                width: parent.width
                Repeater {
                    model: root.screen.history.threads
                    delegate: ItemDelegate {
                        id: thread

                        required property var modelData
                        required property int index

                        width: threadColumn.width
                        text: thread.modelData.title
                        Accessible.name: thread.modelData.title
                        Accessible.description: thread.modelData.subtitle
                        background: Rectangle {
                            color: thread.modelData.current ? VeltoColors.tint(VeltoColors.accentAi, 0.06) : (thread.hovered ? VeltoColors.paper2 : "transparent")
                            Rectangle {
                                visible: thread.index < root.screen.history.threads.length - 1
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: Theme.sizeHairline
                                color: VeltoColors.lineSoft
                            }
                        }
                        onClicked: {
                            root.close();
                            if (!thread.modelData.current)
                                root.screen.openThread(thread.modelData.id);
                        }
                        contentItem: RowLayout {
                            spacing: Theme.spaceM

                            Rectangle {
                                implicitWidth: 38
                                implicitHeight: 38
                                radius: Theme.radiusNote
                                color: thread.modelData.current ? VeltoColors.tint(VeltoColors.accentAi, 0.12) : VeltoColors.paper2
                                KitIcon {
                                    anchors.centerIn: parent
                                    glyph: thread.modelData.current ? "chat_bubble" : "chat_bubble_outline"
                                    tone: thread.modelData.current ? VeltoColors.accentAi : VeltoColors.muted
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Text {
                                    Layout.fillWidth: true
                                    text: thread.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.text
                                    font: Theme.bodyMedium
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: thread.modelData.subtitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.muted
                                    font: Theme.bodySmall
                                }
                            }
                            IconToolButton {
                                glyph: "delete_outline"
                                tooltip: "Hapus percakapan"
                                onClicked: root.deleteAsked(thread.modelData)
                            }
                        }
                    }
                }
            }
        }
    }
}
