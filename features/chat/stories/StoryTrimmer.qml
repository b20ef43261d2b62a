import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves no Qt enums.
// qmllint disable

// The video's trim window on a bar as long as the video: the handles move its start and its
// end, dragging the window moves both; the play head follows the preview.
Item {
    id: root

    required property StoryComposerState composer
    // The preview's position in milliseconds.
    property real position: 0

    readonly property real length: Math.max(root.composer.videoLength, 0.001)
    readonly property real perSecond: bar.width / root.length

    function clock(seconds) {
        const whole = Math.floor(seconds);
        return Math.floor(whole / 60) + ":" + String(whole % 60).padStart(2, "0");
    }

    implicitHeight: bar.height + label.implicitHeight + Theme.spaceXs

    Rectangle {
        id: bar

        width: root.width
        height: 44
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.14)

        Rectangle {
            id: window

            objectName: "storyTrimWindow"
            x: root.composer.trimStart * root.perSecond
            width: Math.max(2 * 14, Math.min(root.composer.trimLength, root.length) * root.perSecond)
            height: parent.height
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.18)
            border.width: 2
            border.color: VeltoTheme.brandOrange

            MouseArea {
                property real lastX: 0

                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                cursorShape: Qt.SizeAllCursor
                preventStealing: true
                onPressed: mouse => lastX = mapToItem(bar, mouse.x, 0).x
                onPositionChanged: mouse => {
                    const x = mapToItem(bar, mouse.x, 0).x;
                    root.composer.trimStart = root.composer.trimStart + (x - lastX) / root.perSecond;
                    lastX = x;
                }
            }
            Repeater {
                model: [true, false]

                Rectangle {
                    id: handle

                    required property bool modelData

                    objectName: handle.modelData ? "storyTrimStart" : "storyTrimEnd"
                    x: handle.modelData ? 0 : window.width - width
                    width: 14
                    height: window.height
                    radius: 10
                    color: VeltoTheme.brandOrange
                    Accessible.role: Accessible.Slider
                    Accessible.name: handle.modelData ? "Awal potongan" : "Akhir potongan"

                    Rectangle {
                        anchors.centerIn: parent
                        width: 3
                        height: 16
                        radius: 1.5
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -6
                        cursorShape: Qt.SizeHorCursor
                        preventStealing: true
                        onPositionChanged: mouse => {
                            const seconds = mapToItem(bar, mouse.x, 0).x / root.perSecond;
                            if (handle.modelData)
                                root.composer.moveTrimStart(seconds);
                            else
                                root.composer.moveTrimEnd(seconds);
                        }
                    }
                }
            }
        }
        Rectangle {
            visible: root.position > 0
            x: Math.min(bar.width, root.position / 1000 * root.perSecond) - 1
            width: 2
            height: parent.height
            color: "white"
        }
    }
    Label {
        id: label

        anchors.top: bar.bottom
        anchors.topMargin: Theme.spaceXs
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.clock(root.composer.trimStart) + " – " + root.clock(root.composer.trimStart + root.composer.trimLength) + " · " + root.composer.trimLength.toFixed(1).replace(".", ",") + " dtk"
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.8)
        font: Theme.labelSmall
    }
}
