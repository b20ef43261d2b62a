import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A task on the board: the priority strip, its label, title, due date (red when late), the mark
// of an automatic assignment and the assignee's initials. A board makes many of these at once:
// each part is a plain item, with no control or positioner of its own inside.
BoardCard {
    id: root

    property var card: ({})
    readonly property bool late: root.card.late === true

    title: root.card.title ?? ""
    accent: CenterUi.statusColor(root.card.priority ?? "")

    // The label as the kit's badge draws it, with a plain text in place of its control.
    Rectangle {
        visible: label.text.length > 0
        implicitWidth: label.implicitWidth + 14
        implicitHeight: label.implicitHeight + 6
        radius: Theme.radiusTag
        color: Theme.fade(VeltoColors.accentAi, VeltoColors.isDark ? 0.2 : 0.11)

        Text {
            id: label

            anchors.centerIn: parent
            width: Math.min(implicitWidth, Math.max(0, parent.width - 14))
            text: root.card.label ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.accentAi
            font: Theme.badgeLabel
            lineHeight: 1.2
        }
    }
    // The due date with its icon in its padding, the two centred on one line as a row centres
    // them.
    Text {
        visible: text.length > 0
        height: Math.max(implicitHeight, dueIcon.implicitHeight)
        leftPadding: dueIcon.implicitWidth + Theme.spaceXxs
        verticalAlignment: Text.AlignVCenter
        text: root.card.due ?? ""
        textFormat: Text.PlainText
        color: root.late ? VeltoColors.bad : VeltoColors.muted
        font: Theme.caption
        Accessible.role: Accessible.StaticText
        Accessible.name: text

        KitIcon {
            id: dueIcon

            anchors.verticalCenter: parent.verticalCenter
            glyph: "event"
            size: Theme.sizeIconTiny
            tone: root.late ? VeltoColors.bad : VeltoColors.faint
        }
    }
    KitIcon {
        visible: root.card.auto === true
        glyph: "bolt"
        size: Theme.sizeIconTiny
        tone: VeltoColors.info
        Accessible.role: Accessible.StaticText
        Accessible.name: "Ditugaskan otomatis"
    }
    // The assignee's initials in the avatar's colours and type: a board draws many of these,
    // and a card never shows a picture, so the plain circle is enough.
    Rectangle {
        visible: (root.card.assignee ?? "").length > 0
        width: Theme.sizeAvatarBadge
        height: Theme.sizeAvatarBadge
        radius: width / 2
        color: UiKit.avatarBackground(root.card.initials ?? "", VeltoColors.isDark)
        Accessible.role: Accessible.Graphic
        Accessible.name: root.card.initials ?? ""
        ToolTip.text: root.card.assignee ?? ""
        ToolTip.visible: assigneeHover.hovered

        Text {
            anchors.centerIn: parent
            text: root.card.initials ?? ""
            textFormat: Text.PlainText
            color: UiKit.avatarForeground(root.card.initials ?? "", VeltoColors.isDark)
            font.pixelSize: parent.width * 0.36
            font.weight: Font.Bold
            font.letterSpacing: -0.2
        }
        HoverHandler {
            id: assigneeHover
        }
    }
}
