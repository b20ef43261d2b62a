pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Assessment
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The card of the profile badge blocks: a medal, the title and a chevron, the subtitle, then the
// badges in one strip, or the empty text when there are none. The whole card opens route.
SoftCard {
    id: root

    property string title
    property string subtitle
    property string emptyText
    property var badges: []
    property string route

    innerPadding: Theme.spaceL
    tappable: true
    accessibleLabel: root.title
    onTapped: VeltoOneAppState.router?.push(root.route)

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true

            KitIcon {
                glyph: "military_tech"
                tone: Theme.accent
            }
            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: VeltoColors.text
            }
            KitIcon {
                glyph: Theme.iconChevron
                tone: VeltoColors.faint
            }
        }
        Label {
            objectName: "shelfSubtitle"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.subtitle
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.ink3
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            visible: root.badges.length === 0
            text: root.emptyText
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.tabDark
            wrapMode: Text.Wrap
        }
        ListView {
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            visible: root.badges.length > 0
            orientation: ListView.Horizontal
            spacing: 10
            model: root.badges
            interactive: contentWidth > width

            // A competency badge (kind "asm") has its own picture and medal.
            delegate: Item {
                id: cell

                required property var modelData

                width: 48
                height: 48

                BadgeIcon {
                    visible: cell.modelData.kind !== "asm"
                    badge: cell.modelData
                    size: 48
                }
                AsmBadgeIcon {
                    visible: cell.modelData.kind === "asm"
                    badge: cell.modelData
                    size: 48
                }
            }
        }
    }
}
