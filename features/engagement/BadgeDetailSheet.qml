import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One badge up close: its picture, name and description, then when it was earned, or how far
// the family's value is from its threshold.
VeltoSheet {
    id: root

    property var badge: null
    readonly property var detail: root.badge?.detail ?? ({})

    function showBadge(cell: var) {
        root.badge = cell;
        root.open();
    }

    objectName: "badgeDetail"
    parent: Overlay.overlay

    Column {
        width: root.width
        topPadding: Theme.spaceS
        bottomPadding: Theme.spaceXl
        spacing: Theme.spaceM

        BadgeIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            badge: root.badge
            size: 110
            locked: root.badge?.locked ?? false
        }
        Label {
            objectName: "badgeDetailName"
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            horizontalAlignment: Text.AlignHCenter
            text: root.badge?.name ?? ""
            textFormat: Text.PlainText
            font: Theme.titleLarge
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.badge?.description ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        Pill {
            objectName: "badgeDetailPill"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: (root.detail.pill ?? "") !== ""
            text: root.detail.pill ?? ""
            tone: root.detail.pillTone === "ok" ? UiKit.Ok : UiKit.Neutral
        }
        ProgressLine {
            objectName: "badgeDetailProgress"
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            visible: root.detail.bar !== undefined
            value: root.detail.bar ?? 0
            tone: root.badge?.tint ?? Theme.accent
        }
        Label {
            objectName: "badgeDetailCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: (root.detail.caption ?? "") !== ""
            text: root.detail.caption ?? ""
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
    }
}
