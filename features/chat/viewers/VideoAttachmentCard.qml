import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor C++ types of this module.
// qmllint disable

// A video in a bubble: a dark picture with a play button, or the upload ring while it is on its
// way, and the name and size along the bottom.
Rectangle {
    id: root

    required property string name
    required property string size
    // 0..1 while uploading, else negative.
    property real progress: -1
    property bool tappable: true

    signal tapped

    objectName: "videoCard"
    implicitWidth: 240
    implicitHeight: 150
    radius: 10
    clip: true
    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop {
            position: 0
            color: Theme.videoCardStart
        }
        GradientStop {
            position: 1
            color: Theme.videoCardEnd
        }
    }
    Accessible.role: root.tappable ? Accessible.Button : Accessible.Graphic
    Accessible.name: MediaFiles.videoLabel(root.name, root.progress)

    Rectangle {
        anchors.centerIn: parent
        visible: root.progress < 0
        width: 54
        height: 54
        radius: width / 2
        color: Theme.fade(Theme.cropInk, 0.18)

        KitIcon {
            anchors.centerIn: parent
            glyph: "play_arrow"
            size: 36
            tone: Theme.cropInk
        }
    }
    // The upload ring: the part sent drawn clockwise from the top.
    Canvas {
        id: ring

        readonly property color ink: Theme.cropInk
        readonly property color track: Theme.fade(Theme.cropInk, 0.18)

        objectName: "videoCardRing"
        anchors.centerIn: parent
        visible: root.progress >= 0
        width: 40
        height: 40
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.lineWidth = 4;
            ctx.strokeStyle = ring.track;
            ctx.beginPath();
            ctx.arc(20, 20, 17, 0, 2 * Math.PI);
            ctx.stroke();
            ctx.strokeStyle = ring.ink;
            ctx.beginPath();
            ctx.arc(20, 20, 17, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.max(0, Math.min(1, root.progress)));
            ctx.stroke();
        }

        Connections {
            target: root

            function onProgressChanged() {
                ring.requestPaint();
            }
        }
    }
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.bottomMargin: 6
        spacing: Theme.spaceXs

        KitIcon {
            glyph: "videocam"
            size: 15
            tone: Theme.textOnDarkMuted
        }
        Label {
            objectName: "videoCardName"
            Layout.fillWidth: true
            text: root.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font: Theme.sans(11.5, Font.Normal, 0)
            color: Theme.cropInk
        }
        Label {
            visible: root.size.length > 0
            text: root.size
            textFormat: Text.PlainText
            font: Theme.sans(11, Font.Normal, 0)
            color: Theme.textOnDarkMuted
        }
    }
    TapHandler {
        enabled: root.tappable
        onTapped: root.tapped()
    }
    HoverHandler {
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
