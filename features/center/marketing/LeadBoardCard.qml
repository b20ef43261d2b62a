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
    AvatarCircle {
        visible: (root.card.initials ?? "").length > 0
        size: 24
        initials: root.card.initials ?? ""
        ToolTip.text: root.card.assignee ?? ""
        ToolTip.visible: assigneeHover.hovered

        HoverHandler {
            id: assigneeHover
        }
    }
}
