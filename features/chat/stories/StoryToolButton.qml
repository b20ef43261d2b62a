import QtQuick
import QtQuick.Controls
import Velto.Widgets

// One button of the composer's tool bar: an icon (or a small preview) over its label, lit
// while its tool is in use.
AbstractButton {
    id: root

    property string glyph
    property string label
    property bool selected: false
    // A small preview in place of the icon (the text colour, the background).
    property Component dot: null

    width: visible ? Math.max(64, metrics.advanceWidth + Theme.spaceM) : 0
    topPadding: 7
    bottomPadding: 7
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.selected: root.selected

    TextMetrics {
        id: metrics

        font: Theme.labelSmall
        text: root.label
    }

    background: Rectangle {
        radius: 14
        color: root.selected ? Qt.rgba(1, 1, 1, 0.14) : root.hovered ? Qt.rgba(1, 1, 1, 0.07) : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: Theme.motionFast
            }
        }
    }
    contentItem: Column {
        spacing: 4

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22
            height: 22

            KitIcon {
                anchors.centerIn: parent
                visible: root.dot === null
                glyph: root.glyph
                size: 22
                tone: "white"
            }
            Loader {
                anchors.centerIn: parent
                sourceComponent: root.dot
            }
        }
        Label {
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: root.selected ? "white" : Qt.rgba(1, 1, 1, 0.7)
            font: Theme.labelSmall
        }
    }
}
