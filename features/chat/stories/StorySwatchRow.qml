import QtQuick
import QtQuick.Controls
import Velto.Widgets

// The Qt 6.4 linter resolves no members of lists handed over from C++.
// qmllint disable

// A sideways row of colour swatches, round or with rounded corners; the current one wears a
// thick accent ring.
Flickable {
    id: root

    property var colors: []
    property string current
    property bool square: false
    property string namePrefix

    signal chosen(string color)

    implicitHeight: 36
    contentWidth: swatches.implicitWidth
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
    Row {
        id: swatches

        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceS

        Repeater {
            model: root.colors

            AbstractButton {
                id: swatch

                required property string modelData
                readonly property bool isCurrent: root.current === swatch.modelData

                width: 36
                height: 36
                Accessible.role: Accessible.Button
                Accessible.name: root.namePrefix + swatch.modelData
                Accessible.selected: swatch.isCurrent
                onClicked: root.chosen(swatch.modelData)

                background: Rectangle {
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                    radius: root.square ? 8 : 15
                    color: swatch.modelData
                    border.width: swatch.isCurrent ? 3 : 1.5
                    border.color: swatch.isCurrent ? Theme.accent : Qt.rgba(1, 1, 1, 0.35)
                }
            }
        }
    }
}
