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

    width: visible ? 64 : 0
    topPadding: 7
    bottomPadding: 7
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.selected: root.selected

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
            width: 24
            height: 24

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
            maximumLineCount: 1
            font: Theme.navCaption
        }
    }
}
