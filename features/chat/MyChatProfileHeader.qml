import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The head of the chat profile: the photo with its camera badge (a tap changes it, or opens the
// viewer when there is a photo), the stored name and the status pill.
ColumnLayout {
    id: root

    required property MyChatProfileScreenState profile

    // The user asked for a new photo.
    signal changePhoto

    spacing: Theme.spaceS

    Item {
        objectName: "profileAvatarArea"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 112
        implicitHeight: 112
        Accessible.role: Accessible.Button
        Accessible.name: root.profile.uploading ? "Mengunggah foto profil" : "Ganti foto profil"
        Accessible.onPressAction: if (!root.profile.uploading)
            root.changePhoto()

        MouseArea {
            anchors.fill: parent
            enabled: !root.profile.uploading
            cursorShape: Qt.PointingHandCursor
            onClicked: root.changePhoto()
        }
        // A new photo version builds a fresh avatar.
        Repeater {
            model: [root.profile.photoVersion]
            delegate: ChatAvatar {
                objectName: "me_avatar_" + modelData
                required property int modelData

                size: 112
                source: root.profile.avatarUrl
                name: root.profile.shownName
                viewable: !root.profile.uploading
                subtitle: "Foto profil Anda"
                viewerActions: [
                    {
                        "glyph": "photo_camera",
                        "label": "Ganti foto",
                        "action": "photo"
                    }
                ]
                onActionChosen: root.changePhoto()
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            visible: root.profile.uploading
            color: Theme.fade(Theme.nearBlack, 0.38)

            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
                Material.accent: Theme.textOnDark
            }
        }
        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: Theme.sizeAvatarBadgeLarge
            height: width
            radius: width / 2
            color: VeltoTheme.brandOrange
            border.width: Theme.sizeAvatarBadgeBorder
            border.color: VeltoColors.paper

            KitIcon {
                anchors.centerIn: parent
                glyph: "photo_camera"
                size: Theme.sizeIconSmall
                tone: Theme.textOnDark
            }
        }
    }
    Label {
        objectName: "profileName"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        text: root.profile.shownName
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: VeltoColors.text
        font: Theme.headlineSmall
        Accessible.role: Accessible.Heading
    }
    // The pill's width is bound here rather than left to the layout, which kept the first
    // width it gave it: a status longer than that then ran over the pill's edges.
    Item {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        implicitHeight: statusPill.implicitHeight

        Pill {
            id: statusPill

            objectName: "statusPill"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(statusPill.implicitWidth, parent.width)
            height: statusPill.implicitHeight
            text: root.profile.statusPill
            tone: UiKit.Ok
        }
    }
}
