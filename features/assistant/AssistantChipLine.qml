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
    // The chips' icon colour and border, where the row has its own (the clarify choices wear
    // the character's accent); transparent leaves the kit's.
    property color tone: Theme.transparent
    property color edge: Theme.transparent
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
        // By position: chips made anew on every change of the desk would drop the keyboard's
        // place.
        model: root.items.length
        boundsBehavior: Flickable.StopAtBounds

        delegate: KitChip {
            required property int index
            readonly property var modelData: root.items[index] ?? ""

            objectName: root.prefix + "-" + index
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: typeof modelData === "string" ? modelData : modelData.label
            glyph: typeof modelData === "string" ? root.glyph : (modelData.icon || root.glyph)
            iconTone: root.tone.a > 0 ? root.tone : ink
            onClicked: root.picked(index)
            Component.onCompleted: {
                if (root.edge.a > 0)
                    background.border.color = Qt.binding(() => root.edge);
            }
        }
    }
}
