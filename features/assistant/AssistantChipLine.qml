import QtQuick
import Velto.Core
import Velto.Widgets

// qmllint disable

// One sideways-scrolling row of chips under a small label.
Row {
    id: root

    property string label
    property var items: []
    property string glyph: ""
    property color edge: VeltoColors.line
    property string prefix: "chip"

    signal picked(int index)

    spacing: Theme.spaceS
    visible: root.items.length > 0

    Text {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.label.length > 0
        text: root.label
        textFormat: Text.PlainText
        font: Theme.caption
        color: VeltoColors.ink3
    }
    ListView {
        width: root.width - (root.label.length > 0 ? x : 0)
        height: Theme.sizeChip + Theme.spaceXs
        orientation: ListView.Horizontal
        spacing: Theme.spaceS
        clip: true
        model: root.items
        boundsBehavior: Flickable.StopAtBounds

        delegate: KitChip {
            required property var modelData
            required property int index

            objectName: root.prefix + "-" + index
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: typeof modelData === "string" ? modelData : modelData.label
            glyph: typeof modelData === "string" ? root.glyph : (modelData.icon || root.glyph)
            onClicked: root.picked(index)
        }
    }
}
