pragma ComponentBehavior: Bound
import QtQuick
import Velto.Core

// The program's logo mark: four dots on the edges of a square, the right one in brand orange.
Item {
    id: root

    property real size: 48
    property color tone: VeltoColors.text

    readonly property real dot: 0.15 * root.size

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    Repeater {
        model: [[root.size / 2, root.dot + 1], [root.dot + 1, root.size / 2], [root.size / 2, root.size - root.dot - 1], [root.size - root.dot - 1, root.size / 2]]

        Rectangle {
            required property var modelData
            required property int index

            x: modelData[0] - root.dot
            y: modelData[1] - root.dot
            width: 2 * root.dot
            height: 2 * root.dot
            radius: root.dot
            color: index === 3 ? VeltoTheme.brandOrange : root.tone
        }
    }
}
