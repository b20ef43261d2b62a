pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The user's newest badges with the counts and the streak, on the profile; no space without data.
Item {
    id: root

    readonly property var data: shelfState.shelf ?? null

    objectName: "myBadgeShelf"
    width: parent ? parent.width : implicitWidth
    implicitHeight: root.data === null ? 0 : card.implicitHeight + Theme.spaceL
    visible: root.data !== null
    Component.onCompleted: shelfState.start()

    MyBadgeShelfState {
        id: shelfState
    }
    SoftCard {
        id: card

        y: Theme.spaceL
        width: parent.width
        innerPadding: Theme.spaceL
        tappable: true
        accessibleLabel: root.data?.title ?? ""
        onTapped: VeltoOneAppState.router?.push(root.data.route)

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
                    text: root.data?.title ?? ""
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
                text: root.data?.subtitle ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
            Label {
                visible: (root.data?.badges ?? []).length === 0
                text: "Belum ada lencana — lihat cara meraihnya"
                font: Theme.labelLarge
                color: VeltoColors.tabDark
            }
            ListView {
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                visible: (root.data?.badges ?? []).length > 0
                orientation: ListView.Horizontal
                spacing: Theme.spaceM
                model: root.data?.badges ?? []
                interactive: contentWidth > width

                delegate: BadgeIcon {
                    required property var modelData

                    badge: modelData
                    size: 48
                }
            }
        }
    }
}
