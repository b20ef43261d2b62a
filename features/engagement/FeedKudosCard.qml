import QtQuick
import Velto.Engagement
import Velto.Widgets

// A social-feed post of kind "kudos": the kudos card read from the post's kudos map, with the
// post's caption where the map has no message. With a kudos id a tap opens the kudos.
Item {
    id: root

    // The post's "kudos" map and its caption.
    property var kudos: ({})
    property string fallbackMessage

    readonly property var card: FeedKudos.card(root.kudos ?? {}, root.fallbackMessage)

    implicitHeight: card.implicitHeight + Theme.spaceXsS

    KudosCard {
        id: card

        objectName: "feedKudosCard"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spaceM
        anchors.rightMargin: Theme.spaceM
        template: root.card.template
        message: root.card.message
        values: root.card.values
        recipients: root.card.recipients
        recipientsLabel: root.card.recipientsLabel
        tappable: root.card.kudosId.length > 0
        onTapped: VeltoOneAppState.router?.push("/engage/kudos/" + encodeURIComponent(root.card.kudosId))
    }
}
