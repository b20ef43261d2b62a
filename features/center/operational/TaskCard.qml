import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A task on the board: the priority strip, its label, title, due date (red when late), the mark
// of an automatic assignment and the assignee's initials.
BoardCard {
    id: root

    property var card: ({})

    title: root.card.title ?? ""
    accent: CenterUi.statusColor(root.card.priority ?? "")

    Badge2 {
        visible: (root.card.label ?? "").length > 0
        text: root.card.label ?? ""
        tone: VeltoColors.accentAi
    }
    Row {
        visible: (root.card.due ?? "").length > 0
        spacing: Theme.spaceXxs

        CenterIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "event"
            size: Theme.sizeIconTiny
            tone: root.card.late ? VeltoColors.bad : VeltoColors.faint
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.card.due ?? ""
            textFormat: Text.PlainText
            color: root.card.late ? VeltoColors.bad : VeltoColors.muted
            font: Theme.caption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    CenterIcon {
        visible: root.card.auto === true
        name: "bolt"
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
