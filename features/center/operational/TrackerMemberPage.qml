import QtQuick
import QtQuick.Layouts
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// One team member's report over the range the team tab had when the row was tapped.
Rectangle {
    id: root

    required property string userId
    required property string name
    required property int days

    signal closed

    color: VeltoColors.paper

    BigAppBar {
        id: bar

        objectName: "trackerMemberBar"
        width: parent.width
        title: root.name
        canGoBack: true
        onBack: root.closed()
    }
    TrackerPage {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        tab: member

        TrackerActivityState {
            id: member

            userId: root.userId
            days: root.days
        }
        ActivityOverview {
            Layout.fillWidth: true
            report: member.report
        }
    }
}
