import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The conversation's settings on its info screen: notifications, the contact's ringtone,
// the chat's appearance and pinning.
ColumnLayout {
    id: root

    required property ConversationInfoScreenState info

    signal appearance

    spacing: 0

    SectionTitle {
        Layout.fillWidth: true
        title: "Notifikasi"
    }
    SoftCard {
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: 0

            ChatInfoRow {
                objectName: "notificationRow"
                glyph: root.info.muted ? "notifications_off" : "notifications"
                title: "Notifikasi"
                subtitle: root.info.notificationSubtitle
                onClicked: root.info.openNotifications()
            }
            ChatInfoRow {
                objectName: "ringtoneRow"
                visible: !root.info.group
                glyph: "music_note"
                title: "Nada dering panggilan"
                subtitle: root.info.ringtoneSubtitle
                onClicked: ringtoneSheet.open()
            }
            ChatInfoRow {
                objectName: "appearanceRow"
                glyph: "palette"
                title: "Tampilan chat"
                subtitle: "Mode gelap, wallpaper, ukuran teks, warna bubble"
                onClicked: root.appearance()
            }
            ChatInfoRow {
                objectName: "pinRow"
                glyph: "push_pin"
                title: "Sematkan di atas"
                last: true
                onClicked: pinSwitch.toggle()

                KitSwitch {
                    id: pinSwitch

                    objectName: "pinSwitch"
                    checked: root.info.pinned
                    Accessible.name: "Sematkan di atas"
                    onToggled: root.info.setPinned(checked)
                }
            }
        }
    }

    RingtonePickerSheet {
        id: ringtoneSheet

        conversationId: root.info.conversationId
        contactName: root.info.header.name !== undefined ? root.info.header.name : "" // qmllint disable
    }
}
