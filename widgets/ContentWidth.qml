import QtQuick

// Centres its child and limits it to a maximum width.
Item {
    id: root

    default property alias content: holder.data
    property real maximumWidth: 640

    implicitWidth: Math.min(root.maximumWidth, holder.children.length > 0 ? holder.children[0].implicitWidth : 0)
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, root.maximumWidth)
        height: root.height
    }
}
