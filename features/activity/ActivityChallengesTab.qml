import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Tantangan": the challenges to join, and the way to create one when the user may.
Item {
    id: root

    Component.onCompleted: challenges.load()
    onVisibleChanged: if (visible)
        challenges.load()

    ActivityChallengesState {
        id: challenges
    }
    SkeletonList {
        anchors.fill: parent
        visible: !challenges.loaded && challenges.error.length === 0
        rowCount: 3
    }
    ErrorState {
        anchors.centerIn: parent
        width: parent.width
        visible: !challenges.loaded && challenges.error.length > 0
        error: challenges.error
        canRetry: true
        onRetry: challenges.load()
    }
    // The header grows once the data arrive; the list then keeps its old offset and the top of
    // the header stays scrolled out of view unless it is put back at the beginning.
    Connections {
        target: list.headerItem

        function onHeightChanged() {
            if (list.contentY <= list.originY + list.headerItem.height)
                list.positionViewAtBeginning();
        }
    }
    ListView {
        id: list

        objectName: "activityChallenges"
        anchors.fill: parent
        visible: challenges.loaded
        clip: true
        spacing: 10
        topMargin: Theme.spaceL
        bottomMargin: 96
        model: challenges.cards
        header: Column {
            width: list.width

            Item {
                width: parent.width
                height: create.visible ? create.height + Theme.spaceS : 0

                TextLinkButton {
                    id: create

                    objectName: "activityCreateChallenge"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spaceL
                    visible: challenges.canCreate
                    glyph: "add"
                    text: "Buat tantangan"
                    onClicked: createSheet.open()
                }
            }
            EmptyNote {
                visible: challenges.cards.length === 0
                width: parent.width
                height: visible ? implicitHeight : 0
                glyph: "emoji_events"
                title: "Belum ada tantangan"
                message: "Tantangan mingguan & bulanan muncul otomatis."
            }
        }
        delegate: Item {
            required property var modelData

            width: list.width
            height: challengeCard.height

            ChallengeCard {
                id: challengeCard

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                card: parent.modelData
                state: challenges
            }
        }
    }
    // Pulling the list down loads the challenges again.
    PullToRefresh {
        objectName: "challengesPull"
        target: list
        visible: list.visible && pulled > 0
        onTriggered: challenges.load()
    }
    CreateChallengeSheet {
        id: createSheet

        state: challenges
    }
}
