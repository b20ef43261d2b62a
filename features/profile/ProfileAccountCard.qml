import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// The account card at the top of the profile tab: the avatar with its edit badge, the name,
// the e-mail and the role and department chips.
Entrance {
    id: root

    required property var account

    signal editRequested

    index: 0
    implicitHeight: hero.implicitHeight

    HeroCard {
        id: hero

        width: parent.width

        RowLayout {
            width: parent.width
            spacing: Theme.spaceL

            Item {
                objectName: "profileAvatar"
                implicitWidth: Theme.sizeAvatarProfile + 2 * Theme.spaceXxs
                implicitHeight: implicitWidth
                Accessible.role: Accessible.Button
                Accessible.name: "Ubah foto profil"

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Theme.transparent
                    border.width: Theme.sizeHairline
                    border.color: Theme.textOnDarkFaint
                }
                AvatarCircle {
                    id: avatar

                    anchors.centerIn: parent
                    size: Theme.sizeAvatarProfile
                    // Through the provider here, so that a new photo at the same address is fetched again.
                    source: root.account.picture ? AuthImage.sourceAt(root.account.picture, AuthImage.epoch) : ""
                    initials: root.account.initials ?? ""
                    tappable: true
                    onTapped: viewer.show()
                }
                TapHandler {
                    enabled: !avatar.showsPicture
                    onTapped: root.editRequested()
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: Theme.sizeAvatarBadge
                    height: width
                    radius: width / 2
                    color: Theme.accent

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: Theme.iconEdit
                        size: Theme.sizeIconTiny * 0.8
                        tone: Theme.textOnDark
                    }
                    TapHandler {
                        onTapped: root.editRequested()
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Label {
                    objectName: "profileName"
                    Layout.fillWidth: true
                    text: root.account.name ?? ""
                    textFormat: Text.PlainText
                    color: Theme.textOnDark
                    font: Theme.headlineSmall
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: root.account.email ?? ""
                    textFormat: Text.PlainText
                    color: Theme.textOnDarkMuted
                    font: Theme.captionRegular
                    elide: Text.ElideRight
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXs
                    spacing: Theme.spaceXsS

                    Badge2 {
                        objectName: "profileRole"
                        text: root.account.role ?? ""
                        tone: VeltoColors.kraft
                    }
                    Badge2 {
                        visible: (root.account.department ?? "").length > 0
                        text: root.account.department ?? ""
                        tone: Theme.textOnDark
                    }
                }
            }
        }
    }

    AvatarViewer {
        id: viewer

        url: root.account.picture ?? ""
        name: root.account.name ?? ""
        subtitle: "Foto profil Anda"
        actions: [
            {
                glyph: Theme.iconEdit,
                label: "Ubah profil",
                action: "edit"
            }
        ]
        onActionChosen: root.editRequested()
    }
}
