import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A lead on the pipeline board: its source in the source's colour, the estimated value and the
// initials of the person handling it.
BoardCard {
    id: root

    property var card: ({})

    title: root.card.title ?? ""
    subtitle: root.card.subtitle ?? ""
    accent: root.card.sourceColor ?? VeltoColors.muted

    Badge2 {
        visible: (root.card.source ?? "").length > 0
        text: root.card.source ?? ""
        tone: root.card.sourceColor ?? VeltoColors.muted
    }
    Badge2 {
        visible: (root.card.value ?? "").length > 0
        text: root.card.value ?? ""
        tone: VeltoColors.ok
    }
    // The initials in the avatar's colours: a board draws many of these, and a card never shows
    // a picture, so the plain circle is enough.
    Rectangle {
        visible: (root.card.initials ?? "").length > 0
        width: Theme.sizeAvatarBadge
        height: Theme.sizeAvatarBadge
        radius: width / 2
        color: UiKit.avatarBackground(root.card.initials ?? "", VeltoColors.isDark)
        Accessible.role: Accessible.Graphic
        Accessible.name: root.card.initials ?? ""
        ToolTip.text: root.card.assignee ?? ""
        ToolTip.visible: assigneeHover.hovered

        Label {
            anchors.centerIn: parent
            text: root.card.initials ?? ""
            textFormat: Text.PlainText
            color: UiKit.avatarForeground(root.card.initials ?? "", VeltoColors.isDark)
            font: Theme.badgeLabel
        }
        HoverHandler {
            id: assigneeHover
        }
    }
}
