pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Home

// The feed of the home summary: the offline note, announcements, the next meeting, unread chats
// and recent files.
ColumnLayout {
    id: root

    required property var feed
    readonly property var announcements: root.feed.announcements ?? ({})
    readonly property var meeting: root.feed.meeting ?? ({})
    readonly property var chat: root.feed.chat ?? ({})
    readonly property var files: root.feed.files ?? ({})

    spacing: Theme.spaceM

    OfflineBanner {
        visible: root.feed.offline ?? false
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceML
        data: ({
                "_offline": root.feed.offline ?? false,
                "_cachedAt": root.feed.cachedAt ?? ""
            })
    }
    SectionHeader {
        objectName: "feedHeader"
        visible: root.feed.header ?? false
        Layout.fillWidth: true
        title: "Terkini"
    }
    SoftCard {
        objectName: "announcementsCard"
        visible: root.announcements.show ?? false
        Layout.fillWidth: true
        innerPadding: Theme.spaceL
        tappable: true
        tone: root.announcements.highlighted ? Qt.tint(VeltoColors.surface, VeltoColors.tint(Theme.accent, 0.1)) : VeltoColors.surface
        accessibleLabel: root.announcements.title ?? ""
        onTapped: FeatureKit.push("/announcements")

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceSM

                KitIcon {
                    glyph: "campaign"
                    tone: root.announcements.highlighted ? Theme.accent : VeltoColors.info
                }
                Label {
                    objectName: "announcementsTitle"
                    Layout.fillWidth: true
                    text: root.announcements.title ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                    elide: Text.ElideRight
                }
                KitIcon {
                    glyph: Theme.iconChevron
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.faint
                }
            }
            Repeater {
                model: root.announcements.rows ?? []

                RowLayout {
                    id: row

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: row.modelData.done ? "check_circle" : "radio_button_unchecked"
                        size: Theme.sizeIconTiny
                        tone: row.modelData.done ? VeltoColors.ok : Theme.accent
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.title
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Label {
                        text: row.modelData.time
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.faint
                    }
                }
            }
        }
    }
    SoftCard {
        objectName: "meetingCard"
        visible: root.meeting.show ?? false
        Layout.fillWidth: true
        innerPadding: Theme.spaceL
        tappable: true
        accessibleLabel: "Meeting berikutnya"
        onTapped: FeatureKit.push("/meet")

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true

                Pill {
                    text: "Meeting berikutnya"
                    background: VeltoColors.tint(VeltoColors.accentMeet, 0.14)
                    foreground: VeltoColors.accentMeet
                }
                Item {
                    Layout.fillWidth: true
                }
                Label {
                    text: root.meeting.when ?? ""
                    textFormat: Text.PlainText
                    font: Theme.labelMedium
                    color: VeltoColors.muted
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.meeting.title ?? ""
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.meeting.line ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
            AccentButton {
                objectName: "joinMeeting"
                Layout.fillWidth: true
                text: "Gabung sekarang"
                glyph: "videocam"
                onClicked: (root.meeting.url ?? "").length > 0 ? FeatureKit.push("/meet/join?url=" + encodeURIComponent(root.meeting.url)) : FeatureKit.push("/meet")
            }
        }
    }
    SoftCard {
        objectName: "chatCard"
        visible: root.chat.show ?? false
        Layout.fillWidth: true
        innerPadding: Theme.spaceL
        tappable: true
        accessibleLabel: root.chat.title ?? ""
        onTapped: FeatureKit.switchTab("/chat")

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceSM

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceSM

                KitIcon {
                    glyph: Theme.iconChat
                    tone: VeltoColors.accentChat
                }
                Label {
                    Layout.fillWidth: true
                    text: root.chat.title ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleSmall
                    color: VeltoColors.text
                    elide: Text.ElideRight
                }
                KitIcon {
                    glyph: Theme.iconChevron
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.faint
                }
            }
            Repeater {
                model: root.chat.rows ?? []

                RowLayout {
                    id: chatRow

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceSM

                    AvatarCircle {
                        size: HomeMetrics.chatAvatar
                        initials: chatRow.modelData.initial
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: chatRow.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: chatRow.modelData.lastMessage
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                            elide: Text.ElideRight
                        }
                    }
                    CountBadge {
                        visible: chatRow.modelData.unread > 0
                        count: chatRow.modelData.unread
                    }
                }
            }
        }
    }
    SectionHeader {
        visible: root.files.show ?? false
        Layout.fillWidth: true
        title: "File terbaru"
        actionLabel: "Drive"
        onAction: FeatureKit.push("/drive")
    }
    SoftCard {
        objectName: "filesCard"
        visible: root.files.show ?? false
        Layout.fillWidth: true

        Column {
            width: parent.width

            Repeater {
                model: root.files.rows ?? []

                MenuRow {
                    required property var modelData
                    required property int index

                    width: parent.width
                    glyph: Theme.iconDocument
                    title: modelData.name
                    subtitle: modelData.line
                    tappable: true
                    last: index === (root.files.rows ?? []).length - 1
                    onActivated: FeatureKit.push("/drive")
                }
            }
        }
    }
}
