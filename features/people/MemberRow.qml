import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One person of an open department card; the head's row is tinted and larger.
ItemDelegate {
    id: root

    property var person: ({})
    property bool isHead: false

    signal opened(string id)

    objectName: "member_" + (root.person.id ?? "")
    // A delegate takes no keyboard by default: at a desk Tab reaches every person's row.
    focusPolicy: Qt.StrongFocus // qmllint disable
    leftPadding: root.isHead ? Theme.spaceS : Theme.spaceL
    Accessible.name: root.person.name ?? ""
    onClicked: root.opened(root.person.id)
    // Return and Enter open the person as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: Theme.radiusControl
        color: root.isHead ? VeltoColors.tint(VeltoColors.kraft) : (root.hovered ? VeltoColors.paper2 : Theme.transparent)
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        // Only a member's avatar carries the person's transition tag, not the head's.
        PersonAvatar {
            launcher: root
            personId: root.isHead ? "" : (root.person.id ?? "")
            size: root.isHead ? Theme.sizeIconLarge : Theme.sizeChip - Theme.sizeFocusRing
            source: root.person.avatarUrl ?? ""
            initials: root.person.initials ?? ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: root.person.name ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: root.isHead ? Theme.titleSmall : Theme.bodyMedium
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.isHead ? (root.person.line ?? "") : (root.person.title ?? "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
        }
        KitIcon {
            glyph: Theme.iconChevron
            tone: VeltoColors.faint
        }
    }
}
