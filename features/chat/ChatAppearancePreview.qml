import QtQuick
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The appearance preview: the chat wallpaper with one bubble of the other person and one of the
// user, drawn in the chat's palette and text size.
Rectangle {
    id: root

    required property ChatAppearanceScreenState look

    implicitHeight: Math.max(190, bubbles.implicitHeight + 28)
    radius: Theme.radiusCard
    clip: true
    color: root.look.background

    ChatWallpaper {
        anchors.fill: parent
        wallpaper: root.look.wallpaper
        wallpaperPath: root.look.wallpaperPath
        dark: root.look.dark
        background: root.look.background
        radius: Theme.radiusCard
        Accessible.ignored: true
    }
    ColumnLayout {
        id: bubbles

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceML
        spacing: Theme.spaceS

        ChatPreviewBubble {
            Layout.alignment: Qt.AlignLeft
            text: "Halo! Dokumen rapatnya sudah saya kirim ya."
            fill: root.look.bubbleOther
            ink: root.look.otherText
            fontSize: root.look.fontSize
            mine: false
        }
        ChatPreviewBubble {
            Layout.alignment: Qt.AlignRight
            text: "Siap, terima kasih 🙏"
            fill: root.look.bubbleMine
            ink: root.look.mineText
            fontSize: root.look.fontSize
            mine: true
        }
    }
}
