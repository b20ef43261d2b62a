import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Aktivitas": the way to the recorder (or back to a running recording) and the activities that
// wait in the outbox. Opening it brings back a recording the program did not finish and retries
// the outbox.
Rectangle {
    id: root

    objectName: "activityHomePage"
    color: VeltoColors.paper
    Component.onCompleted: {
        recording.recover();
        ActivityOutbox.ensureLoaded();
        ActivityOutbox.flushNow();
    }

    ActivityRecordState {
        id: recording
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Aktivitas"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    ContentWidth {
        anchors.top: bar.bottom
        anchors.topMargin: Theme.spaceL
        width: parent.width
        maximumWidth: Theme.sizeColumnWidth

        ColumnLayout {
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            SoftCard {
                objectName: "activityOutboxCard"
                visible: ActivityOutbox.count > 0
                Layout.fillWidth: true
                tappable: true
                tone: VeltoColors.warnSoft
                innerPadding: Theme.spaceL
                accessibleLabel: waiting.text
                onTapped: ActivityOutbox.flushNow()

                Label {
                    id: waiting

                    objectName: "activityWaiting"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    text: ActivityOutbox.count + " aktivitas menunggu diunggah (luring). Ketuk untuk coba lagi."
                }
            }
            AccentButton {
                objectName: "activityRecordButton"
                glyph: recording.state === "idle" ? "play_arrow" : "directions_run"
                text: recording.state === "idle" ? "Rekam dengan GPS" : recording.sportLabel + " · " + recording.total
                onClicked: VeltoOneAppState.router.push("/activity/record")
            }
        }
    }
}
