import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The round avatar of every chat screen: the photo when it has arrived, else the initials (or a
// group icon) on the name's tone, with the online dot; a viewable photo opens the avatar viewer.
Item {
    id: root

    // The photo's address; empty: none.
    property string source
    property string name
    property real size: 40
    property bool online: false
    property bool group: false
    property bool viewable: false
    // Passed to the viewer (a position or role).
    property string subtitle
    // The viewer's buttons: [{glyph, label, action}] handed back through actionChosen.
    property var viewerActions: []

    // A viewer button was pressed (after the viewer closed).
    signal actionChosen(string action)

    readonly property string initials: ChatText.initials(root.name)
    readonly property string tone: root.initials.length > 0 ? root.initials : root.name
    readonly property bool opensViewer: root.viewable && photo.ready

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: root.opensViewer ? Accessible.Button : Accessible.Graphic
    Accessible.name: root.opensViewer ? "Lihat foto profil " + root.name : (root.online ? "online" : "")
    Accessible.ignored: !root.viewable && !root.online
    Accessible.onPressAction: if (root.opensViewer)
        root.showViewer()

    // The viewer is made the first time it opens: a list shows many avatars and opens few.
    property AvatarViewer viewer: null
    function showViewer() {
        if (!root.viewer)
            root.viewer = viewerComponent.createObject(root) as AvatarViewer;
        root.viewer.show();
    }

    Rectangle {
        objectName: "avatarFallback"
        anchors.fill: parent
        radius: width / 2
        visible: !photo.ready
        color: UiKit.avatarBackground(root.tone, VeltoColors.isDark)

        KitIcon {
            anchors.centerIn: parent
            visible: root.group && root.initials.length === 0
            glyph: "group"
            size: root.size / 2
            tone: UiKit.avatarForeground(root.tone, VeltoColors.isDark)
        }
        Text {
            anchors.centerIn: parent
            visible: !(root.group && root.initials.length === 0)
            text: root.initials
            textFormat: Text.PlainText
            color: UiKit.avatarForeground(root.tone, VeltoColors.isDark)
            font.pixelSize: root.size * 0.36
            font.weight: Font.Bold
            font.letterSpacing: -0.2
        }
    }
    ChatRoundPhoto {
        id: photo

        objectName: "avatarPhoto"
        anchors.fill: parent
        url: root.source
        decodeWidth: UiKit.decodePx(root.size, Screen.devicePixelRatio)
    }
    Rectangle {
        visible: root.online
        width: root.size * 0.28
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Theme.onlineDot
        border.width: 2
        border.color: VeltoColors.surface
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.opensViewer
        hoverEnabled: root.opensViewer
        cursorShape: root.opensViewer ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.showViewer()
    }
    Component {
        id: viewerComponent

        AvatarViewer {
            url: root.source
            name: root.name
            subtitle: root.subtitle
            actions: root.viewerActions
            onActionChosen: action => root.actionChosen(action)
        }
    }
}
