import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Social

// qmllint disable

// "Bagikan ke chat": the conversations to choose, an optional message, and "Kirim (<n>)"; the
// server posts the card into each chosen conversation.
VeltoSheet {
    id: root

    function openFor(post: Post) {
        note.text = "";
        search.text = "";
        targets.post = post;
        root.open();
        targets.load();
    }

    objectName: "shareSheet"
    parent: Overlay.overlay
    title: "Bagikan ke chat"
    // Measured by the window: the conversations scroll, the message and "Kirim" stay under them.
    openFraction: 0.8

    ShareSheetState {
        id: targets

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onDone: n => {
            root.close();
            if (n > 0)
                VeltoOneAppState.showToast("Dikirim ke " + n + " percakapan", false);
        }
    }

    ColumnLayout {
        width: root.width
        height: root.bodyHeight
        spacing: Theme.spaceS

        TextField {
            id: search

            objectName: "shareSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            placeholderText: "Cari percakapan"
            color: VeltoColors.text
            placeholderTextColor: VeltoColors.faint
            leftPadding: Theme.spaceXxl + Theme.spaceS
            Accessible.name: "Cari percakapan"
            onTextChanged: targets.query = search.text

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
        }
        Label {
            visible: targets.audienceNote.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            text: targets.audienceNote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SkeletonList {
                anchors.fill: parent
                visible: targets.loading
                rowCount: 4
            }
            EmptyState {
                anchors.centerIn: parent
                width: parent.width
                compact: true
                visible: !targets.loading && targets.rows.length === 0
                glyph: "forum"
                title: targets.emptyTitle
                message: targets.emptyTitle === "Tidak ditemukan" ? "Coba nama lain." : "Mulai obrolan di Pesan terlebih dahulu."
            }
            ListView {
                id: list

                objectName: "shareTargets"
                // A list to assistive technology, with its own place: the rows it scrolled below
                // its foot lie outside it, where a press would reach the message field.
                Accessible.role: Accessible.List
                Accessible.name: "Percakapan"
                anchors.fill: parent
                clip: true
                visible: !targets.loading
                model: targets.rows
                delegate: KitCheckDelegate {
                    id: row

                    required property var modelData

                    objectName: "shareTarget"
                    width: list.width
                    text: row.modelData.name
                    checked: row.modelData.chosen
                    Accessible.name: row.modelData.name
                    onClicked: targets.toggle(row.modelData.id)
                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        ChatAvatar {
                            source: row.modelData.group ? SocialUi.groupAvatarUrl(row.modelData.id) : (row.modelData.otherUserId.length > 0 ? SocialUi.avatarUrl(row.modelData.otherUserId) : "")
                            name: row.modelData.name
                            group: row.modelData.group
                            size: 38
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
                                font: Theme.bodyLarge
                            }
                            Label {
                                visible: row.modelData.group
                                text: row.modelData.memberCount + " anggota"
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Item {
        objectName: "shareFooter"
        width: root.width
        implicitHeight: shareRow.implicitHeight + Theme.spaceS + Theme.spaceL

        RowLayout {
            id: shareRow

            x: Theme.spaceL
            y: Theme.spaceS
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceS

            TextField {
                id: note

                Layout.fillWidth: true
                placeholderText: "Tulis pesan (opsional)"
                color: VeltoColors.text
                placeholderTextColor: VeltoColors.faint
                Accessible.name: "Tulis pesan (opsional)"
            }
            KitButton {
                objectName: "shareSend"
                text: targets.chosenCount > 0 ? "Kirim (" + targets.chosenCount + ")" : "Kirim"
                fill: Theme.accent
                ink: Theme.textOnAccent
                busy: targets.sending
                enabled: targets.chosenCount > 0 && !targets.sending
                onClicked: targets.send(note.text)
            }
        }
    }
}
