import QtQuick
import Velto.Core

// A small filled status dot; with a label it is read out, without one it is left to the text
// beside it.
Rectangle {
    id: root

    property color tone: VeltoColors.info
    property string label

    implicitWidth: 8
    implicitHeight: 8
    radius: 4
    color: root.tone
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label
    Accessible.ignored: root.label.length === 0
}
