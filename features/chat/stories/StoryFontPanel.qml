import QtQuick
import QtQuick.Controls
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves no members of lists handed over from C++.
// qmllint disable

// The font panel: one chip per story font, its name drawn in that font.
Flickable {
    id: root

    required property StoryComposerState composer

    implicitHeight: chips.implicitHeight
    contentWidth: chips.implicitWidth
    contentHeight: chips.implicitHeight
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
    Row {
        id: chips

        spacing: Theme.spaceS

        Repeater {
            model: root.composer.fonts

            AbstractButton {
                id: chip

                required property string modelData
                readonly property bool current: root.composer.fontFamily === chip.modelData

                leftPadding: 14
                rightPadding: 14
                topPadding: 8
                bottomPadding: 8
                Accessible.role: Accessible.Button
                Accessible.name: chip.modelData
                Accessible.selected: chip.current
                onClicked: root.composer.fontFamily = chip.modelData

                background: Rectangle {
                    radius: height / 2
                    color: chip.current ? "white" : Qt.rgba(1, 1, 1, 0.12)
                }
                contentItem: Label {
                    text: chip.modelData
                    textFormat: Text.PlainText
                    color: chip.current ? "#141414" : "white"
                    font.family: root.composer.fontFaceOf(chip.modelData) || Qt.application.font.family
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
