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
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.card.due ?? ""
            textFormat: Text.PlainText
            color: root.card.late ? VeltoColors.bad : VeltoColors.muted
            font: Theme.caption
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
    AvatarCircle {
        visible: (root.card.assignee ?? "").length > 0
        size: 24
        initials: root.card.initials ?? ""
        ToolTip.text: root.card.assignee ?? ""
        ToolTip.visible: assigneeHover.hovered

        HoverHandler {
            id: assigneeHover
        }
    }
}
