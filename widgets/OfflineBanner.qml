import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The banner over data served from the offline copy: nothing for data from the server.
Item {
    id: root

    // The map as the API client answered it. Its name hides the item's default list of children,
    // so the box is placed in the children list by name: as a plain child it would go into this
    // map and never be drawn.
    property var data: ({})

    readonly property string bannerText: UiKit.offlineBannerText(root.data)

    visible: root.bannerText.length > 0
    implicitHeight: root.visible ? box.height + Theme.spaceM : 0
    implicitWidth: root.visible ? box.implicitWidth : 0

    children: [
    Rectangle {
        id: box

        objectName: "offlineBox"
        width: root.width
        height: label.implicitHeight + 2 * Theme.spaceS
        radius: Theme.radiusSmall
        color: VeltoColors.warnSoft
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.bannerText

        KitIcon {
            id: icon

            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            glyph: Theme.iconCloudOff
            size: 16
            tone: VeltoColors.warn
        }
        Label {
            id: label

            objectName: "offlineText"
            anchors.left: icon.right
            anchors.leftMargin: Theme.spaceS
            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            text: root.bannerText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.warn
            font: Theme.bodySmall
            // The banner itself announces the text.
            Accessible.ignored: true
        }
    }
    ]
}
