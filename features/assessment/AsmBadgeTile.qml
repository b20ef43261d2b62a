import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One earned badge in the hub's row: its picture, title and tier.
SoftCard {
    id: root

    required property var badge

    objectName: "asmBadgeTile"
    implicitWidth: 112
    tappable: true
    innerPadding: Theme.spaceM
    accessibleLabel: "Lencana " + (root.badge.title ?? "")

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        AsmBadgeIcon {
            Layout.alignment: Qt.AlignHCenter
            badge: root.badge
            size: 58
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.badge.title ?? ""
            textFormat: Text.PlainText
            font: Theme.badgeLabel
            color: VeltoColors.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.badge.tierLabel ?? ""
            textFormat: Text.PlainText
            font: Theme.badge
            color: AsmStyle.tierInk(AsmStyle.tierColor(root.badge.tier ?? 0), VeltoColors.isDark)
            elide: Text.ElideRight
        }
    }
}
