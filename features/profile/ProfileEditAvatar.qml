import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// The editor's avatar: the photo in its ring with the camera badge; a loaded photo opens the
// viewer, anything else starts the photo change.
Item {
    id: root

    required property ProfileEditScreenState editor

    signal photoRequested

    implicitWidth: Theme.sizeAvatarEditor + 2 * Theme.spaceXxs
    implicitHeight: implicitWidth
    Accessible.role: Accessible.Button
    Accessible.name: "Ganti foto"

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.transparent
        border.width: Theme.sizeFocusRing
        border.color: VeltoColors.kraft
    }
    AvatarCircle {
        id: avatar

        anchors.centerIn: parent
        size: Theme.sizeAvatarEditor
        // Through the provider here, so that a new photo at the same address is fetched again.
        source: root.editor.picture ? AuthImage.sourceAt(root.editor.picture, AuthImage.epoch) : ""
        initials: root.editor.initials
        tappable: !root.editor.photoBusy
        onTapped: viewer.show()
    }
    TapHandler {
        enabled: !avatar.showsPicture && !root.editor.photoBusy
        onTapped: root.photoRequested()
    }
    Rectangle {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: Theme.sizeAvatarBadgeLarge
        height: width
        radius: width / 2
        color: Theme.accent
        border.width: Theme.sizeAvatarBadgeBorder
        border.color: VeltoColors.surface

        KitIcon {
            anchors.centerIn: parent
            visible: !root.editor.photoBusy
            glyph: "photo_camera"
            size: Theme.sizeIconSmall
            tone: Theme.textOnDark
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: Theme.sizeSpinnerSmall
            height: width
            padding: 0
            visible: root.editor.photoBusy
            running: visible
        }
        TapHandler {
            enabled: !root.editor.photoBusy
            onTapped: root.photoRequested()
        }
    }
    AvatarViewer {
        id: viewer

        url: root.editor.picture
        name: root.editor.displayName
        subtitle: "Foto profil Anda"
        actions: [
            {
                glyph: "photo_camera",
                label: "Ganti foto",
                action: "photo"
            }
        ]
        onActionChosen: root.photoRequested()
    }
}
