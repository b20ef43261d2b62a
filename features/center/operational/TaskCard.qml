import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A task on the board: the priority strip, the title, then a row of its label, due date (red
// when late), the mark of an automatic assignment and the assignee's initials. A board makes many
// of these at once: the card is drawn as a ready-made board card draws one, with the title and
// the row placed by hand, and each part a plain item with no control of its own inside.
Rectangle {
    id: root

    property var card: ({})
    // Taken by the board for the held copy; the card looks the same.
    property bool lifted: false
    readonly property bool late: root.card.late === true

    implicitHeight: chips.y + chips.height + Theme.spaceXlXxl - Theme.spaceRowInset
    radius: Theme.radiusControl
    color: VeltoColors.surface
    border.width: VeltoColors.isDark ? 1 : 0
    border.color: VeltoColors.lineSoft
    clip: true

    Rectangle {
        width: Theme.spaceXs
        height: parent.height
        color: CenterUi.statusColor(root.card.priority ?? "")
    }
    Text {
        id: title

        x: Theme.spaceL
        y: Theme.spaceRowInset
        width: root.width - 2 * Theme.spaceML
        text: root.card.title ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        lineHeight: 1.3
        color: VeltoColors.text
        font: Theme.titleSmall
        // A plain text is not read out by itself, as a label is.
        Accessible.role: Accessible.StaticText
        Accessible.name: title.text
    }
    Flow {
        id: chips

        x: title.x
        y: title.y + title.height + Theme.spaceXxs
        width: title.width
        topPadding: Theme.spaceCaptionGap
        spacing: Theme.spaceXsS

        // The label as the kit's badge draws it, with a plain text in place of its control.
        Rectangle {
            visible: label.text.length > 0
            implicitWidth: label.width + 14
            implicitHeight: label.implicitHeight + 6
            radius: Theme.radiusTag
            color: Theme.fade(VeltoColors.accentAi, VeltoColors.isDark ? 0.2 : 0.11)

            Text {
                id: label

                objectName: "taskCardLabel"
                anchors.centerIn: parent
                // A long label ends in an ellipsis within the card's width.
                width: Math.min(implicitWidth, Math.max(0, chips.width - 14))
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
}
