import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Aktivitas": the user's overview and history, the colleagues' feed, the challenges and the
// leaderboard. Opening it brings back a recording the program did not finish and retries the
// outbox; the floating button records, imports or leads back to the running recording.
Rectangle {
    id: root

    property string tab
    property int generation: 0

    objectName: "activityHomePage"
    color: VeltoColors.paper
    Component.onCompleted: home.open()
    // Back from a page this one opened: the tab in view loads again.
    onVisibleChanged: if (visible)
        root.generation++

    ActivityHomeState {
        id: home

        tab: root.tab
        onUploaded: root.generation++
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Aktivitas"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            objectName: "activitySettingsButton"
            glyph: "settings"
            tooltip: "Pengaturan & jam tangan"
            onClicked: VeltoOneAppState.router.push("/activity/settings")
        }
    }
    KitTabBar {
        id: tabs

        objectName: "activityTabs"
        anchors.top: bar.bottom
        width: parent.width
        Component.onCompleted: tabs.currentIndex = home.firstTab
        background: Rectangle {
            color: VeltoColors.surface
        }

        Repeater {
            model: ["Saya", "Rekan", "Tantangan", "Peringkat"]

            KitTabButton {
                required property string modelData

                width: implicitWidth
                text: modelData
                Material.accent: Theme.accent
                Material.foreground: VeltoColors.text
            }
        }
    }
    Loader {
        id: page

        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: [meTab, feedTab, challengesTab, leaderboardTab][tabs.currentIndex]
    }
    Component {
        id: meTab

        ActivityMeTab {
            generation: root.generation
            waiting: home.waiting
        }
    }
    Component {
        id: feedTab

        ActivityFeedTab {
            generation: root.generation
        }
    }
    Component {
        id: challengesTab

        ActivityChallengesTab {
        }
    }
    Component {
        id: leaderboardTab

        ActivityLeaderboardTab {
        }
    }
    AccentButton {
        objectName: "activityAddButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        glyph: home.recording ? "fiber_manual_record" : "add"
        text: home.buttonLabel
        onClicked: home.recording ? VeltoOneAppState.router.push("/activity/record") : addSheet.open()
    }
    VeltoSheet {
        id: addSheet

        objectName: "activityAddSheet"
        parent: Overlay.overlay
        title: "Tambah aktivitas"
        onFinished: value => {
            if (value === "record")
                VeltoOneAppState.router.push("/activity/record");
            else if (value === "file")
                VeltoOneAppState.router.push("/activity/import");
            else if (value === "manual")
                VeltoOneAppState.router.push("/activity/import?tab=manual");
        }

        MenuRow {
            width: addSheet.width
            glyph: "play_arrow"
            title: "Rekam dengan GPS"
            subtitle: "Lari, jalan, hiking, sepeda"
            tappable: true
            onActivated: addSheet.closeWith("record")
        }
        MenuRow {
            width: addSheet.width
            glyph: "upload_file"
            title: "Impor berkas GPX / TCX / FIT"
            subtitle: "Garmin, Strava, Zepp, Mi Fitness, COROS, …"
            tappable: true
            onActivated: addSheet.closeWith("file")
        }
        MenuRow {
            width: addSheet.width
            glyph: "edit_note"
            title: "Catat manual"
            subtitle: "Treadmill, renang, latihan"
            tappable: true
            last: true
            onActivated: addSheet.closeWith("manual")
        }
    }
}
