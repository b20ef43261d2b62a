import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The search entry of the home screen: a bar that opens global search, with the Ctrl K hint on
// wide windows.
AbstractButton {
    id: root

    objectName: "searchPill"
    implicitHeight: 50
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: "Cari di semua tempat"

    background: Rectangle {
        radius: Theme.radiusControl
        color: root.hovered ? Qt.tint(VeltoColors.surface, Theme.hover) : VeltoColors.surface
        border.width: 1
        border.color: VeltoColors.line
    }
    contentItem: Item {
        KitIcon {
            id: lead

            x: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            glyph: "search"
            size: Theme.sizeIcon
            tone: VeltoColors.muted
        }
        Label {
            anchors.left: lead.right
            anchors.leftMargin: Theme.spaceM
            anchors.right: hint.left
            anchors.rightMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            text: "Cari orang, pesan, file, projek, surat…"
            textFormat: Text.PlainText
            font: Theme.bodyCompact
            color: VeltoColors.muted
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        SearchKeyCap {
            id: hint

            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            visible: root.Window.width >= 560
            label: Qt.platform.os === "osx" || Qt.platform.os === "ios" ? "⌘K" : "Ctrl K"
        }
    }
}
