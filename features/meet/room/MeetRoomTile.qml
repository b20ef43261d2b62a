import QtQuick
import QtQuick.Controls
import QtMultimedia
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve the members of a participant's map.
// qmllint disable

// One participant: live video when a camera or screen is shown, else the avatar; the name plate,
// the network badge and the hand or pin mark. A double tap pins, a second one unpins; a long
// press, a right click or Enter opens the participant's menu.
Rectangle {
    id: root

    required property MeetRoomScreenState room
    required property var person
    property bool screen: false
    property bool small: false
    property bool contain: false
    readonly property bool hasVideo: root.screen ? root.person.screen : root.person.camera
    signal menuAsked(var person)

    readonly property string shownName: root.person.name + (root.screen ? " · layar" : "")

    objectName: "tile_" + (root.person.identity ?? "")
    radius: root.small ? 14 : 18
    color: MeetText.roomSurface
    border.width: root.person.speaking ? 3 : 1
    border.color: root.person.speaking ? MeetRoomColors.speaking : Qt.alpha(MeetRoomColors.ink, 0.10)
    clip: true
    Accessible.role: Accessible.Grouping
    Accessible.name: root.person.name + (root.screen ? ", berbagi layar" : "") + ", mikrofon " + (root.person.speaking ? "sedang berbicara" : root.person.micOn ? "aktif" : "mati") + (root.person.hand ? ", mengangkat tangan" : "") + (root.person.pinned ? ", disematkan" : "")
    Accessible.description: "Opsi peserta"

    Behavior on border.width  {
        NumberAnimation {
            duration: Theme.motionFast
        }
    }

    // A radial glow of the avatar colour; a Rectangle's gradient runs only along one axis.
    Canvas {
        id: glow

        readonly property color centre: Qt.alpha(root.person.color, 0.25)

        anchors.fill: parent
        anchors.margins: root.border.width
        visible: !root.hasVideo
        onCentreChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onVisibleChanged: if (visible)
            requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const gradient = ctx.createRadialGradient(width / 2, height / 2, 0, width / 2, height / 2, 0.9 * Math.min(width, height));
            gradient.addColorStop(0, glow.centre);
            gradient.addColorStop(1, MeetText.roomSurface);
            ctx.fillStyle = gradient;
            ctx.beginPath();
            ctx.roundedRect(0, 0, width, height, root.radius, root.radius);
            ctx.fill();
        }
    }
    Rectangle {
        anchors.centerIn: parent
        visible: !root.hasVideo
        width: (root.small ? 40 : 76) + (root.person.speaking ? 14 : 6)
        height: width
        radius: width / 2
        color: Qt.alpha(MeetText.roomSurface, 0)
        border.width: 3
        border.color: root.person.speaking ? Qt.alpha(MeetRoomColors.speaking, 0.7) : "transparent"

        Rectangle {
            anchors.centerIn: parent
            width: root.small ? 40 : 76
            height: width
            radius: width / 2
            color: root.person.color

            Label {
                anchors.centerIn: parent
                text: root.person.initials
                textFormat: Text.PlainText
                font.pixelSize: root.small ? 14 : 26
                font.bold: true
                color: MeetRoomColors.ink
            }
        }
    }
    VideoOutput {
        id: video

        anchors.fill: parent
        visible: root.hasVideo
        fillMode: root.contain ? VideoOutput.PreserveAspectFit : VideoOutput.PreserveAspectCrop
        // Only the user's own camera is mirrored, never a screen.
        transform: Scale {
            origin.x: video.width / 2
            xScale: root.person.local && !root.screen ? -1 : 1
        }
        // The picture follows whoever the tile shows: the tile stays while its person, their
        // camera or their screen share changes.
        readonly property string shownSource: root.hasVideo ? root.person.identity + (root.screen ? "/screen" : "/camera") : ""

        function show() {
            root.room.detachVideo(video.videoSink);
            if (video.shownSource !== "")
                root.room.attachVideo(root.person.identity, root.screen, video.videoSink);
        }

        onShownSourceChanged: video.show()
        Component.onCompleted: video.show()
        Component.onDestruction: root.room.detachVideo(video.videoSink)
    }
    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 6
        width: Math.min(plate.implicitWidth + (root.small ? 12 : 16), parent.width - 12)
        height: plate.implicitHeight + (root.small ? 6 : 8)
        radius: height / 2
        color: Qt.alpha(MeetRoomColors.shade, 0.5)
        Accessible.ignored: true

        Row {
            id: plate

            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - (root.small ? 12 : 16))
            spacing: 4

            Label {
                text: root.person.speaking ? "graphic_eq" : root.person.micOn ? "mic" : "mic_off"
                textFormat: Text.PlainText
                font.family: Theme.iconFamily
                font.pixelSize: root.small ? 12 : 14
                color: root.person.micOn ? MeetRoomColors.ink : MeetRoomColors.off
            }
            Label {
                text: root.shownName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                width: Math.min(implicitWidth, root.width - 80)
                font: Theme.sans(root.small ? 10.5 : 12.5, Font.DemiBold, 0)
                color: MeetRoomColors.ink
            }
            Label {
                visible: root.person.moderator
                text: "shield"
                font.family: Theme.iconFamily
                font.pixelSize: root.small ? 10 : 12
                color: MeetText.roomAccent
            }
        }
    }
    Rectangle {
        objectName: "tileQuality"
        visible: root.person.quality !== "unknown"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        width: bars.implicitWidth + (root.small ? 6 : 8)
        height: width
        radius: 8
        color: Qt.alpha(MeetRoomColors.shade, 0.45)
        ToolTip.visible: qualityHover.hovered
        ToolTip.text: root.person.quality === "excellent" ? "Jaringan sangat baik" : root.person.quality === "good" ? "Jaringan cukup" : root.person.quality === "poor" ? "Jaringan lemah" : "Koneksi terputus"

        Label {
            id: bars

            anchors.centerIn: parent
            text: root.person.quality === "excellent" ? "signal_cellular_alt" : root.person.quality === "good" ? "signal_cellular_alt_2_bar" : root.person.quality === "poor" ? "signal_cellular_alt_1_bar" : "signal_cellular_connected_no_internet_0_bar"
            textFormat: Text.PlainText
            font.family: Theme.iconFamily
            font.pixelSize: root.small ? 11 : 14
            color: root.person.quality === "excellent" ? MeetRoomColors.qualityExcellent : root.person.quality === "good" ? MeetRoomColors.qualityGood : MeetRoomColors.off
        }
        HoverHandler {
            id: qualityHover
        }
    }
    Rectangle {
        objectName: "tileHand"
        visible: root.person.hand || (root.person.pinned && !root.small)
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 6
        width: mark.implicitWidth + (root.person.hand ? (root.small ? 8 : 12) : 10)
        height: width
        radius: width / 2
        color: root.person.hand ? MeetText.roomAccent : Qt.alpha(MeetRoomColors.shade, 0.5)

        SoftShadow {
            z: -1
            anchors.fill: parent
            visible: root.person.hand
            radius: parent.radius
            blur: 6
            strength: 0.3
        }

        Label {
            id: mark

            anchors.centerIn: parent
            text: root.person.hand ? "front_hand" : "push_pin"
            textFormat: Text.PlainText
            font.family: Theme.iconFamily
            font.pixelSize: root.person.hand ? (root.small ? 12 : 16) : 14
            color: root.person.hand ? MeetText.roomBackground : MeetRoomColors.ink
        }
    }
    TapHandler {
        onDoubleTapped: root.room.togglePin(root.person.identity)
        onLongPressed: root.menuAsked(root.person)
    }
    // At a desk the participant's menu is a right click away, or Enter (or the menu key) on the
    // tile that Tab has reached.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.menuAsked(root.person)
    }
    activeFocusOnTab: true
    Accessible.onPressAction: root.menuAsked(root.person)
    Keys.onPressed: event => {
        const open = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Menu;
        if (!open || event.isAutoRepeat)
            return;
        event.accepted = true;
        root.menuAsked(root.person);
    }
    // The keyboard's place: the theme's focus ring just inside the tile's rounded edge (the tile
    // clips what it holds).
    Rectangle {
        objectName: "tileFocus"
        anchors.fill: parent
        visible: root.activeFocus
        radius: root.radius
        color: Theme.transparent
        border.width: Theme.sizeFocusRing
        border.color: Theme.focusRing
    }
}
