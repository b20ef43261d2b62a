import QtQuick
import QtQuick.Controls
import Velto.Core

// The bar under a form that holds its save and submit buttons, with a soft line along its top.
Control {
    id: root

    default property alias content: holder.data

    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceSM
    bottomPadding: Theme.spaceSM
    Component.onCompleted: ToastClearance.add(root)
    Component.onDestruction: ToastClearance.remove(root)

    background: Rectangle {
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: VeltoColors.lineSoft
        }
    }
    contentItem: Item { // qmllint disable
        id: holder

        implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
        implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    }
}
