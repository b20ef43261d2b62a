import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Rekam aktivitas": starts a GPS recording of the chosen sport, follows it live, pauses,
// resumes, saves or discards it. The recording belongs to the process-wide recorder: leaving
// the page does not stop it, and opening the page again shows it.
Rectangle {
    id: root

    property string sport

    objectName: "activityRecordPage"
    color: VeltoColors.paper
    Component.onCompleted: {
        recording.choose(root.sport);
        if (recording.state === "idle")
            recording.recover();
    }

    ActivityRecordState {
        id: recording

        objectName: "activityRecordState"
        onFinished: (location, toast) => {
            if (toast.length > 0)
                VeltoOneAppState.showToast(toast, false);
            VeltoOneAppState.router.pop();
            if (location.length > 0)
                VeltoOneAppState.router.push(location);
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: recording.state === "idle" ? "Rekam aktivitas" : recording.sportLabel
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

            Label {
                objectName: "activityBanner"
                visible: recording.banner.length > 0 || recording.message.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: recording.message.length > 0 ? VeltoColors.bad : VeltoColors.text
                text: recording.message.length > 0 ? recording.message : recording.banner
            }
            AccentButton {
                objectName: "activityStart"
                visible: recording.state === "idle"
                glyph: "play_arrow"
                busy: recording.busy
                text: recording.startLabel
                onClicked: recording.start()
            }
            ColumnLayout {
                visible: recording.state !== "idle"
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    objectName: "activityDistance"
                    Layout.alignment: Qt.AlignHCenter
                    font: Theme.displayMedium
                    color: VeltoColors.text
                    textFormat: Text.PlainText
                    text: recording.distance
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    color: VeltoColors.muted
                    text: "kilometer"
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    font: Theme.titleLarge
                    color: VeltoColors.text
                    textFormat: Text.PlainText
                    text: recording.moving
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    color: VeltoColors.muted
                    text: "waktu bergerak"
                }
                Flow {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Theme.spaceS

                    Pill {
                        objectName: "activityStatus"
                        text: recording.statusText
                        tone: recording.statusText === "Merekam" ? UiKit.Ok : UiKit.Warn
                    }
                    Pill {
                        text: recording.gpsText
                        tone: UiKit.Info
                    }
                    Pill {
                        text: recording.total
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    KitButton {
                        Layout.fillWidth: true
                        glyph: recording.state === "paused" ? "play_arrow" : "pause"
                        text: recording.state === "paused" ? "Lanjut" : "Jeda"
                        onClicked: recording.state === "paused" ? recording.resume() : recording.pause()
                    }
                    AccentButton {
                        glyph: "flag"
                        busy: recording.busy
                        text: "Selesai"
                        onClicked: recording.finish()
                    }
                }
                KitButton {
                    Layout.alignment: Qt.AlignHCenter
                    ink: VeltoColors.bad
                    text: "Buang rekaman"
                    onClicked: recording.discard()
                }
            }
        }
    }
}
