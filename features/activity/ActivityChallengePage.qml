import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Tantangan": one challenge with its own ranking, and the way out of it.
Rectangle {
    id: root

    property string challengeId

    objectName: "activityChallengePage"
    color: VeltoColors.paper
    Component.onCompleted: challenge.load()

    ActivityChallengesState {
        id: challenge

        challengeId: root.challengeId
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Tantangan"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    SkeletonList {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !challenge.loaded && challenge.error.length === 0
        rowCount: 3
    }
    ErrorState {
        anchors.centerIn: parent
        width: parent.width
        visible: !challenge.loaded && challenge.error.length > 0
        error: challenge.error
        canRetry: true
        onRetry: challenge.load()
    }
    Flickable {
        id: page

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: challenge.loaded
        contentHeight: column.height + Theme.spaceXl
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        ContentWidth {
            width: parent.width
            maximumWidth: Theme.sizeColumnWidth

            Column {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                topPadding: Theme.spaceL
                spacing: Theme.spaceM

                Repeater {
                    model: challenge.cards

                    ChallengeCard {
                        required property var modelData

                        width: column.width
                        card: modelData
                        state: challenge
                        opensPage: false
                    }
                }
                SectionTitle {
                    title: "Papan peringkat"
                }
                Repeater {
                    model: challenge.ranking

                    RankRow {
                        required property var modelData

                        width: column.width
                        rank: modelData.rank
                        name: modelData.name
                        value: modelData.value
                        me: modelData.me
                    }
                }
                TextLinkButton {
                    visible: challenge.canLeave
                    ink: VeltoColors.bad
                    text: "Keluar dari tantangan"
                    onClicked: challenge.join(root.challengeId, false)
                }
            }
        }
    }
    // Pulling the page down loads the challenge and its ranking again.
    PullToRefresh {
        objectName: "challengePull"
        target: page
        visible: page.visible && pulled > 0
        onTriggered: challenge.load()
    }
}
