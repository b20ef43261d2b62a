import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// An employee in a list: the photo (or the initials), the name with the status pill when the
// employee is not active, the role line and the e-mail.
SoftCard {
    id: root

    // {title, subtitle, meta, badge, badgeColor, avatar, initials}
    property var card: ({})
    property real avatarSize: 46

    innerPadding: Theme.spaceML
    accessibleLabel: root.card.title ?? ""

    RowLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        AvatarCircle {
            size: root.avatarSize
            source: (root.card.avatar ?? "").length > 0 ? AuthImage.source(root.card.avatar) : ""
            initials: root.card.initials ?? "?"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    Layout.fillWidth: true
                    text: root.card.title ?? ""
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Badge2 {
                    visible: (root.card.badge ?? "").length > 0
                    text: root.card.badge ?? ""
                    tone: root.card.badgeColor ?? VeltoColors.info
                }
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.card.subtitle ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.card.meta ?? ""
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
        }
    }
}
