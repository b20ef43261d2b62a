pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// Sharing a meeting: its link and PIN, the share channels and, for moderators, e-mail
// invitations.
VeltoSheet {
    id: root

    signal chatInvite(var meeting)

    function openFor(meeting: var, isModerator: bool, pin: string, notice: string) {
        invite.setup(meeting, isModerator, pin, notice);
        addresses.text = "";
        root.open();
    }

    objectName: "inviteSheet"

    MeetInviteSheetState {
        id: invite

        objectName: "inviteState"
        onClearAddresses: addresses.text = ""
    }
    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        MeetSheetHeader {
            Layout.fillWidth: true
            title: "Undang peserta"
            subtitle: "Bagikan akses meeting"
        }
        SoftCard {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            innerPadding: Theme.spaceM
            tone: VeltoColors.surface2

            RowLayout {
                width: parent.width
                spacing: Theme.spaceM

                KitIcon {
                    glyph: "link"
                    tone: VeltoColors.muted
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        text: "Tautan meeting"
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                    }
                    Label {
                        objectName: "inviteLink"
                        Layout.fillWidth: true
                        text: invite.link
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                    }
                    Label {
                        objectName: "invitePin"
                        visible: invite.pin.length > 0
                        text: "PIN " + invite.pin
                        textFormat: Text.PlainText
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                    }
                }
                RoundIconButton {
                    objectName: "copyLink"
                    glyph: Theme.iconCopy
                    tooltip: "Salin tautan"
                    fill: Theme.transparent
                    onClicked: invite.copyLink()
                }
            }
        }
        // Spread over the width when the six fit on one line, else wrapping at the usual gap.
        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            spacing: Math.max(Theme.spaceM, Math.floor((width - 6 * 64) / 5))

            Repeater {
                model: [{
                        "key": "vechat",
                        "label": "VeChat",
                        "glyph": "forum",
                        "tone": Theme.primary
                    }, {
                        "key": "whatsapp",
                        "label": "WhatsApp",
                        "glyph": "chat",
                        "tone": Theme.whatsApp
                    }, {
                        "key": "telegram",
                        "label": "Telegram",
                        "glyph": "send",
                        "tone": Theme.telegram
                    }, {
                        "key": "email",
                        "label": "Email",
                        "glyph": "mail",
                        "tone": VeltoColors.kraft
                    }, {
                        "key": "copy",
                        "label": "Salin teks",
                        "glyph": "content_copy",
                        "tone": VeltoColors.ink3
                    }, {
                        "key": "other",
                        "label": "Lainnya",
                        "glyph": "share",
                        "tone": VeltoColors.ink3
                    }]

                delegate: KitItemDelegate {
                    id: channel

                    required property var modelData

                    objectName: "channel_" + channel.modelData.key
                    width: 64
                    Accessible.name: channel.modelData.key === "copy" || channel.modelData.key === "other" ? channel.modelData.label : "Bagikan lewat " + channel.modelData.label
                    onClicked: {
                        if (channel.modelData.key === "vechat")
                            root.chatInvite(invite.meeting);
                        else if (channel.modelData.key === "copy")
                            invite.copyCaption();
                        else if (channel.modelData.key === "other")
                            invite.shareElsewhere();
                        else
                            invite.share(channel.modelData.key);
                    }

                    contentItem: Column {
                        spacing: Theme.spaceXs

                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 50
                            height: 50
                            radius: 25
                            color: VeltoColors.tint(channel.modelData.tone, 0.14)

                            KitIcon {
                                anchors.centerIn: parent
                                glyph: channel.modelData.glyph
                                tone: channel.modelData.tone
                            }
                        }
                        Label {
                            width: 64
                            horizontalAlignment: Text.AlignHCenter
                            text: channel.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: invite.isModerator
            spacing: Theme.spaceS

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.sizeHairline
                color: VeltoColors.line
            }
            Label {
                text: "Kirim undangan email"
                textFormat: Text.PlainText
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Label {
                objectName: "emailLine"
                Layout.fillWidth: true
                text: invite.emailLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            // Two lines when empty, growing with the addresses up to four; more scroll inside.
            KitScrollingTextArea {
                id: addresses

                objectName: "inviteAddresses"
                Layout.fillWidth: true
                label: "Alamat email"
                hint: "nama@veltoduz.internal, rekan@veltoduz.internal"
                lines: 2
                maxLines: 4
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
            }
            AccentButton {
                objectName: "sendInvites"
                Layout.fillWidth: true
                text: "Kirim undangan"
                glyph: Theme.iconSend
                busy: invite.sending
                onClicked: invite.send(addresses.text)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            visible: invite.notice.length > 0
            spacing: Theme.spaceS

            KitIcon {
                glyph: invite.noticeBad ? "error" : "check_circle"
                tone: invite.noticeBad ? VeltoColors.bad : VeltoColors.ok
                size: Theme.sizeIconSmall
            }
            Label {
                objectName: "inviteNotice"
                Layout.fillWidth: true
                text: invite.notice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: invite.noticeBad ? VeltoColors.bad : VeltoColors.ok
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }
}
