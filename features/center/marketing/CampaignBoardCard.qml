import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A campaign on the board: its period, its channel in the channel's colour, the number of
// attached files and the initials of the person in charge.
BoardCard {
    id: root

    property var card: ({})

    title: root.card.title ?? ""
    subtitle: root.card.subtitle ?? ""
    accent: root.card.accent ?? VeltoColors.muted

    Badge2 {
        visible: (root.card.channel ?? "").length > 0
        text: root.card.channel ?? ""
        tone: root.card.channelColor ?? VeltoColors.muted
    }
    Badge2 {
        visible: (root.card.attachments ?? "").length > 0
        text: root.card.attachments ?? ""
        tone: VeltoColors.muted
    }
    AvatarCircle {
        visible: (root.card.initials ?? "").length > 0
        size: 24
        initials: root.card.initials ?? ""
        ToolTip.text: root.card.person ?? ""
        ToolTip.visible: personHover.hovered

        HoverHandler {
            id: personHover
        }
    }
}
