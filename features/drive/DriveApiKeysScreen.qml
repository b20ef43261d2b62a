import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage settings. An administrator has three tabs: the members ("Tim"), the API keys and
// the upload limit per file; anyone else has the API keys only.
Rectangle {
    id: root

    signal closed
    signal toast(string message, bool bad)

    // The tab on show: the first of the role's tabs until one is chosen.
    readonly property string tab: tabs.chosen !== "" ? tabs.chosen : (limit.isAdmin ? "team" : "keys")

    // The members' tab is built the first time it shows and kept, so its search survives a
    // change of tab.
    property bool teamBuilt: false

    objectName: "driveApiKeysScreen"
    color: VeltoColors.paper
    Component.onCompleted: limit.fetch()
    onTabChanged: root.teamBuilt = root.teamBuilt || root.tab === "team"
    Keys.onEscapePressed: root.closed()

    DriveUploadLimitState {
        id: limit

        onToast: (message, bad) => root.toast(message, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Pengaturan Drive"
        canGoBack: true
        onBack: root.closed()
    }
    KitTabBar {
        id: tabs

        // The tab the user picked; empty until then.
        property string chosen
        readonly property var keys: ["team", "keys", "upload"]

        objectName: "driveSettingsTabs"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: limit.isAdmin
        height: limit.isAdmin ? implicitHeight : 0
        currentIndex: Math.max(0, tabs.keys.indexOf(root.tab))
        // A press moves the current index itself; a choice made otherwise moves it here.
        onChosenChanged: tabs.currentIndex = Math.max(0, tabs.keys.indexOf(tabs.chosen))

        Repeater {
            model: [["team", "Tim"], ["keys", "API key"], ["upload", "Unggahan"]]

            KitTabButton {
                required property var modelData

                text: modelData[1]
                onClicked: tabs.chosen = modelData[0]
            }
        }
    }
    Loader {
        objectName: "driveTeamTabLoader"
        anchors.top: tabs.bottom
        anchors.topMargin: Theme.spaceS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: limit.isAdmin && (root.teamBuilt || root.tab === "team")
        visible: root.tab === "team"

        sourceComponent: DriveTeamTab {
            onToast: (message, bad) => root.toast(message, bad)
        }
    }
    DriveApiKeysTab {
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.tab === "keys"
        onToast: (message, bad) => root.toast(message, bad)
    }
    DriveUploadLimitTab {
        anchors.top: tabs.bottom
        anchors.topMargin: Theme.spaceS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: limit.isAdmin && root.tab === "upload"
        limit: limit
    }
}
