import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import QtMultimedia
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor Qt enums.
// qmllint disable

// "Potong video": the window of the video the story plays, on a strip as long as the video; a
// tap centres the window there, a drag moves it, "Durasi" sets its length. The preview loops
// inside the window and the playhead follows it. At a desk the strip takes the focus, and the
// arrow keys move the window by a second, Home and End put it at its first and last start.
Rectangle {
    id: root

    required property StoryComposerState composer
    required property MediaPlayer player

    readonly property real span: root.composer.trimSpan
    readonly property color accent: "#FF451A"

    function seekToTrim() {
        root.player.setPosition(Math.round(root.composer.trimStart * 1000));
        root.player.play();
    }

    implicitHeight: column.implicitHeight + 2 * Theme.spaceM
    radius: 16
    color: Qt.rgba(1, 1, 1, 0.08)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "content_cut"
                size: Theme.sizeIconSmall
                tone: "white"
            }
            Label {
                Layout.fillWidth: true
                text: "Potong video"
                textFormat: Text.PlainText
                color: "white"
                font: Theme.labelLarge
            }
            Label {
                objectName: "storyTrimHeader"
                text: root.composer.trimHeader
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.85)
                // Digits of equal width: the window's times do not shift as they change.
                font: Theme.tabular(Theme.labelLarge)
            }
        }
        // A control, so that the window's focus ring marks it when the keyboard reaches it.
        T.Control {
            id: timeline

            function moveBy(seconds: real) {
                root.composer.trimStart = root.composer.trimStart + seconds;
                root.seekToTrim();
            }

            objectName: "storyTrimStrip"
            Layout.fillWidth: true
            implicitHeight: 40
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Slider
            Accessible.name: "Jendela video"
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Left)
                    timeline.moveBy(-1);
                else if (event.key === Qt.Key_Right)
                    timeline.moveBy(1);
                else if (event.key === Qt.Key_Home)
                    timeline.moveBy(-root.composer.trimStart);
                else if (event.key === Qt.Key_End)
                    timeline.moveBy(root.composer.trimSpan);
                else
                    return;
                event.accepted = true;
            }

            Rectangle {
                id: strip

                anchors.fill: parent
                radius: 10
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: Qt.rgba(1, 1, 1, 0.16)
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(1, 1, 1, 0.08)
                    }
                }

                Repeater {
                    model: 24

                    Rectangle {
                        required property int index

                        x: (index + 0.5) * strip.width / 24
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: index % 4 === 0 ? 14 : 8
                        color: Qt.rgba(1, 1, 1, 0.28)
                    }
                }
            }
            Rectangle {
                objectName: "storyTrimWindow"
                x: root.composer.trimStart / root.span * timeline.width
                width: Math.max(Math.min(root.composer.trimLength, root.span) / root.span * timeline.width, 10)
                height: timeline.height
                radius: 10
                color: Qt.rgba(1, 0.27, 0.1, 0.28)
                border.width: 2.5
                border.color: root.accent

                Label {
                    anchors.centerIn: parent
                    visible: parent.width > 46
                    text: root.composer.trimLength.toFixed(1) + " dtk"
                    textFormat: Text.PlainText
                    color: "white"
                    font: Theme.labelSmall
                }
            }
            Rectangle {
                objectName: "storyTrimPlayhead"
                x: Math.max(0, Math.min(timeline.width, root.player.position / 1000 / root.span * timeline.width)) - width / 2
                y: -3
                width: 2
                height: timeline.height + 6
                color: "white"
                layer.enabled: false

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -1
                    z: -1
                    radius: 2
                    color: Qt.rgba(0, 0, 0, 0.24)
                }
            }
            MouseArea {
                property real lastX: 0
                property bool moved: false

                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                preventStealing: true
                onPressed: mouse => {
                    timeline.forceActiveFocus(Qt.MouseFocusReason);
                    lastX = mouse.x;
                    moved = false;
                }
                onPositionChanged: mouse => {
                    if (!moved && Math.abs(mouse.x - lastX) < 4)
                        return;
                    moved = true;
                    root.composer.dragTrim((mouse.x - lastX) / Math.max(1, timeline.width));
                    lastX = mouse.x;
                }
                onReleased: mouse => {
                    if (!moved)
                        root.composer.tapTrim(mouse.x / Math.max(1, timeline.width));
                    root.seekToTrim();
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                text: "Durasi"
                textFormat: Text.PlainText
                color: "white"
                font: Theme.labelLarge
            }
            Slider {
                id: lengthSlider

                objectName: "storyTrimLength"
                Layout.fillWidth: true
                // The arrow keys change the length by a second.
                stepSize: 1
                from: root.composer.lengthMin
                to: root.composer.lengthMax
                value: Math.max(root.composer.lengthMin, Math.min(root.composer.lengthMax, root.composer.trimLength))
                enabled: root.composer.lengthAdjustable
                Material.accent: root.accent
                Accessible.name: "Durasi potongan"
                onMoved: root.composer.setTrimLength(lengthSlider.value)
                onPressedChanged: {
                    if (!lengthSlider.pressed)
                        root.seekToTrim();
                }

                // The chosen length in the accent over a faint white track, as on the strip.
                background: Rectangle {
                    x: lengthSlider.leftPadding
                    y: lengthSlider.topPadding + (lengthSlider.availableHeight - height) / 2
                    implicitWidth: 200
                    implicitHeight: 4
                    width: lengthSlider.availableWidth
                    height: 4
                    radius: 2
                    color: Qt.rgba(1, 1, 1, 0.24)

                    Rectangle {
                        width: lengthSlider.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: lengthSlider.enabled ? root.accent : Qt.rgba(1, 1, 1, 0.4)
                    }
                }
            }
            Label {
                Layout.preferredWidth: 52
                horizontalAlignment: Text.AlignRight
                text: root.composer.trimLength.toFixed(1) + " dtk"
                textFormat: Text.PlainText
                color: "white"
                font: Theme.labelLarge
            }
        }
        Label {
            objectName: "storyTrimNote"
            Layout.fillWidth: true
            visible: root.composer.videoLength > 600
            text: "Bagian yang dapat dipilih dibatasi 10 menit pertama."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Qt.rgba(1, 1, 1, 0.7)
            font: Theme.labelSmall
        }
    }
}
