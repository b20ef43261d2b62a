import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// One activity in a list: who, when, the figures, the route and the kudos. The model gives the
// kudos; the card only asks for them.
SoftCard {
    id: root

    required property var activity
    required property var card
    required property string activityId
    property var model: null

    signal changed

    cornerRadius: 16
    innerPadding: Theme.spaceL
    tappable: true
    accessibleLabel: root.card.title
    onTapped: VeltoOneAppState.router.push("/activity/" + encodeURIComponent(root.activityId))

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceSM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceSM

            AvatarCircle {
                size: 36
                source: root.card.picture.length > 0 ? AuthImage.source(root.card.picture) : ""
                initials: root.card.initials
            }
            Column {
                Layout.fillWidth: true

                Label {
                    width: parent.width
                    font.bold: true
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    text: root.card.owner
                }
                Label {
                    width: parent.width
                    font: Theme.bodySmall
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    text: root.card.meta
                }
            }
            KitIcon {
                glyph: root.card.icon
                size: 22
                tone: Theme.accent
            }
        }
        Label {
            Layout.fillWidth: true
            font: Theme.titleMedium
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: VeltoColors.text
            text: root.card.title
        }
        ActivityStatsRow {
            Layout.fillWidth: true
            activity: root.activity
        }
        RouteArtTile {
            visible: root.card.hasRoute
            Layout.fillWidth: true
            Layout.preferredHeight: 140
            route: root.card.hasRoute ? root.activity.route : []
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                textFormat: Text.PlainText
                visible: root.card.mine
                font: Theme.bodySmall
                color: VeltoColors.muted
                text: "👏 " + root.card.kudos + " kudos"
            }
            TextLinkButton {
                objectName: "activityKudos"
                visible: !root.card.mine
                glyph: root.card.kudoed ? "thumb_up" : "thumb_up_off_alt"
                ink: root.card.kudoed ? Theme.accent : VeltoColors.text
                text: "Kudos " + root.card.kudos
                onClicked: if (root.model)
                    root.model.kudos(root.activityId)
            }
            KitIcon {
                glyph: "chat_bubble_outline"
                size: 16
                tone: VeltoColors.muted
            }
            Label {
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                text: root.card.comments
            }
            Item {
                Layout.fillWidth: true
            }
            KitIcon {
                visible: root.card.mine && root.card.visibilityGlyph.length > 0
                glyph: root.card.visibilityGlyph
                size: 16
                tone: VeltoColors.muted
            }
        }
    }
}
