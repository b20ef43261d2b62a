import QtQuick
import QtQuick.Controls
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves no members of lists handed over from C++.
// qmllint disable

// The text story's background: the gradients, a divider, then the solid colours.
Flickable {
    id: root

    required property StoryComposerState composer

    implicitHeight: 48
    contentWidth: row.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // A sideways list moves by itself only for sideways wheel steps; at a desk the usual wheel
    // moves it too, while it has more than it shows.
    WheelHandler {
        target: null
        enabled: root.contentWidth + root.leftMargin + root.rightMargin > root.width
        onWheel: event => {
            const delta = Math.abs(event.angleDelta.y) >= Math.abs(event.angleDelta.x) ? event.angleDelta.y : event.angleDelta.x;
            const start = root.originX - root.leftMargin;
            const end = Math.max(start, root.originX + root.contentWidth + root.rightMargin - root.width);
            root.contentX = Math.max(start, Math.min(end, root.contentX - delta));
        }
    }

    component Swatch: AbstractButton {
        id: swatch

        required property string modelData
        required property int index
        property string namePrefix
        readonly property bool isCurrent: root.composer.background === swatch.modelData

        objectName: "storySwatch"
        width: 46
        height: 46
        Accessible.role: Accessible.Button
        Accessible.name: swatch.namePrefix + (swatch.index + 1)
        Accessible.selected: swatch.isCurrent
        onClicked: root.composer.background = swatch.modelData

        background: Rectangle {
            anchors.centerIn: parent
            width: 46
            height: 46
            radius: 23
            color: "transparent"
            border.width: swatch.isCurrent ? 2.5 : 1
            border.color: swatch.isCurrent ? "white" : Qt.rgba(1, 1, 1, 0.3)

            Behavior on border.width {
                NumberAnimation {
                    duration: 150
                }
            }
        }
        contentItem: Item {
            StoryBackdrop {
                anchors.centerIn: parent
                width: swatch.isCurrent ? 35 : 40
                height: width
                circle: true
                background: swatch.modelData

                Behavior on width {
                    NumberAnimation {
                        duration: 150
                    }
                }
            }
        }
    }

    Row {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceS

        Repeater {
            model: root.composer.gradients

            Swatch {
                namePrefix: "Gradasi "
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 30
            color: Qt.rgba(1, 1, 1, 0.25)
        }
        Repeater {
            model: root.composer.solids

            Swatch {
                namePrefix: "Warna polos "
            }
        }
    }
}
