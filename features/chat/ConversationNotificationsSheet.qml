pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// How one conversation alerts the user: push, the digest e-mail and muting. Open while its
// screen holds a sheet; each control saves at once.
Popup {
    id: root

    // The screen's open sheet; null while none is open.
    property ConversationNotificationsState sheet: null

    // The user closed the sheet; the screen lets it go.
    signal dismissed

    objectName: "notificationSheet"
    parent: Overlay.overlay
    visible: root.sheet !== null
    modal: true
    // Takes the keys while open: Escape closes the sheet instead of reaching the window's back.
    focus: true
    x: (parent ? parent.width - root.width : 0) / 2
    y: parent ? parent.height - root.height : 0
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
    height: parent ? Math.min(parent.height, sheetContent.implicitHeight + topPadding + bottomPadding) : implicitHeight
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceXxl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.dismissed()

    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }

    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet

        // Square bottom corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.radiusSheet
            color: parent.color
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: sheetContent.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: sheetContent

            width: parent.width
            spacing: Theme.spaceS

            SheetHandle {
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                Layout.fillWidth: true
                text: "Notifikasi percakapan"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            ChatInfoRow {
                glyph: "notifications_active"
                title: "Push notification"
                subtitle: "Pemberitahuan di perangkat saat ada pesan baru"
                onClicked: root.sheet.setPush(!root.sheet.push)

                KitSwitch {
                    id: pushSwitch

                    objectName: "pushSwitch"
                    checked: root.sheet ? root.sheet.push : false
                    Accessible.name: "Push notification"
                    onToggled: root.sheet.setPush(!root.sheet.push)
                }
            }
            ChatInfoRow {
                glyph: "mail"
                title: "Email ringkasan"
                subtitle: "Maksimal 1 email setiap 6 jam untuk pesan belum dibaca"
                last: true
                onClicked: root.sheet.setEmail(!root.sheet.email)

                KitSwitch {
                    id: emailSwitch

                    objectName: "emailSwitch"
                    checked: root.sheet ? root.sheet.email : false
                    Accessible.name: "Email ringkasan"
                    onToggled: root.sheet.setEmail(!root.sheet.email)
                }
            }
            Rectangle {
                objectName: "muteDivider"
                Layout.fillWidth: true
                implicitHeight: 1
                color: VeltoColors.line
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                spacing: Theme.spaceS

                Label {
                    text: "Bisukan"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleSmall
                }
                Pill {
                    objectName: "mutePill"
                    visible: root.sheet !== null && root.sheet.muted
                    text: root.sheet ? root.sheet.muteLabel : ""
                    tone: UiKit.Kraft
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: [
                        {
                            "label": "8 jam",
                            "hours": 8
                        },
                        {
                            "label": "1 minggu",
                            "hours": 168
                        },
                        {
                            "label": "Selalu",
                            "hours": 8760
                        }
                    ]

                    delegate: Button {
                        required property var modelData

                        flat: true
                        icon.source: ""
                        text: modelData.label
                        Accessible.name: modelData.label
                        contentItem: RowLayout {
                            spacing: Theme.spaceXs

                            KitIcon {
                                glyph: "notifications_off"
                                size: Theme.sizeIconTiny
                                tone: VeltoColors.muted
                            }
                            Label {
                                text: modelData.label
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                            }
                        }
                        background: Rectangle {
                            radius: Theme.radiusTag
                            color: Theme.transparent
                            border.color: VeltoColors.line
                        }
                        onClicked: root.sheet.mute(modelData.hours)
                    }
                }
                Button {
                    objectName: "unmuteChip"
                    visible: root.sheet !== null && root.sheet.muted
                    flat: true
                    text: "Aktifkan notifikasi"
                    Accessible.name: text
                    contentItem: RowLayout {
                        spacing: Theme.spaceXs

                        KitIcon {
                            glyph: "notifications_active"
                            size: Theme.sizeIconTiny
                            tone: VeltoColors.ok
                        }
                        Label {
                            text: "Aktifkan notifikasi"
                            textFormat: Text.PlainText
                            color: VeltoColors.ok
                        }
                    }
                    background: Rectangle {
                        radius: Theme.radiusTag
                        color: Theme.transparent
                        border.color: VeltoColors.ok
                    }
                    onClicked: root.sheet.unmute()
                }
            }
        }
    }
}
