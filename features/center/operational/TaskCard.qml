import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A task on the board: the priority strip, then its label, its title and a footer of the due
// date (red when late) with, at the far end, the mark of an automatic assignment and the
// assignee's initials. A board makes many of these at once: each part is a plain item placed by
// hand, with no control of its own inside.
Item {
    id: root

    property var card: ({})
    // Taken by the board for the held copy, which casts a deeper shadow.
    property bool lifted: false
    readonly property bool late: root.card.late === true
    readonly property real inset: Theme.spaceL

    implicitHeight: footer.y + footer.height + Theme.spaceRowInset

    SoftShadow {
        anchors.fill: face
        radius: face.radius
        shadow: VeltoTheme.soft(root.lifted ? 0.18 : 0.04)
    }
    Rectangle {
        id: face

        anchors.fill: parent
        radius: Theme.radiusControl
        color: VeltoColors.surface
        border.width: VeltoColors.isDark ? Theme.sizeHairline : 0
        border.color: VeltoColors.lineSoft
        clip: true

        Rectangle {
            width: Theme.spaceXs
            height: parent.height
            color: CenterUi.statusColor(root.card.priority ?? "")
        }
    }
    // The label as the kit's badge draws it, with a plain text in place of its control.
    Rectangle {
        id: badge

        readonly property bool shown: label.text.length > 0

        visible: badge.shown
        x: root.inset
        y: Theme.spaceRowInset
        width: label.width + 14
        height: badge.shown ? label.implicitHeight + 6 : 0
        radius: Theme.radiusTag
        color: Theme.fade(VeltoColors.accentCenter, VeltoColors.isDark ? 0.2 : 0.11)

        Text {
            id: label

            objectName: "taskCardLabel"
            anchors.centerIn: parent
            // A long label ends in an ellipsis within the card's width.
            width: Math.min(implicitWidth, Math.max(0, title.width - 14))
            text: root.card.label ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.accentCenter
            font: Theme.badgeLabel
            lineHeight: 1.2
        }
    }
    Text {
        id: title

        objectName: "taskCardTitle"
        x: root.inset
        y: badge.shown ? badge.y + badge.height + Theme.spaceXsS : Theme.spaceRowInset
        width: root.width - root.inset - Theme.spaceML
        text: root.card.title ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        lineHeight: 1.3
        color: VeltoColors.text
        font: Theme.sans(14, Font.Bold, 0)
        // A plain text is not read out by itself, as a label is.
        Accessible.role: Accessible.StaticText
        Accessible.name: title.text
    }
    // The footer: the due date at the start, who holds the task at the end.
    Item {
        id: footer

        x: title.x
        y: title.y + title.height + Theme.spaceS
        width: title.width
        height: Math.max(due.visible ? due.height : 0, holder.height)

        // The due date with its icon in its padding, the two centred on one line as a row
        // centres them.
        Text {
            id: due

            objectName: "taskCardDue"
            visible: text.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, footer.width - holder.width - Theme.spaceS)
            height: Math.max(implicitHeight, dueIcon.implicitHeight)
            leftPadding: dueIcon.implicitWidth + Theme.spaceXxs
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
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
        Row {
            id: holder

            objectName: "taskCardHolder"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spaceXsS

            KitIcon {
                visible: root.card.auto === true
                anchors.verticalCenter: parent.verticalCenter
                glyph: "bolt"
                size: Theme.sizeIconTiny
                tone: VeltoColors.info
                Accessible.role: Accessible.StaticText
                Accessible.name: "Ditugaskan otomatis"
            }
            // The assignee's initials in the avatar's colours and type: a board draws many of
            // these, and a card never shows a picture, so the plain circle is enough.
            Rectangle {
                objectName: "taskCardAssignee"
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
}
