import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The meeting recordings on this computer, their search and the start of a new recording.
Rectangle {
    id: root

    objectName: "recorderListScreen"
    color: VeltoColors.paper

    function newRecording() {
        if (list.active) {
            VeltoOneAppState.router.push("/recorder/live");
            return;
        }
        sheet.open();
    }

    RecorderListScreenState {
        id: list

        onLiveRequested: VeltoOneAppState.router.push("/recorder/live")
        onFailed: message => toasts.show(message, true, "", null)
    }
    Component.onCompleted: list.open()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BigAppBar {
            Layout.fillWidth: true
            title: "Perekam Rapat"
            subtitle: "Rekam, transkrip, dan notulen otomatis"
            canGoBack: true
            onBack: if (!VeltoOneAppState.router.pop())
                VeltoOneAppState.router.go("/")

            IconToolButton {
                objectName: "recorderSettingsButton"
                glyph: "tune"
                tooltip: "Pengaturan perekam"
                onClicked: settings.open()
            }
        }
        ListView {
            id: recordings

            objectName: "recordingList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spaceM
            boundsBehavior: Flickable.DragOverBounds
            model: list.loading ? [] : list.items
            header: RecorderListHeader {
                width: recordings.width
                state: list
                onLiveRequested: VeltoOneAppState.router.push("/recorder/live")
                onNewRequested: root.newRecording()
            }
            footer: Item {
                width: recordings.width
                height: Theme.sizeHero
            }
            delegate: RecordingCard {
                required property var modelData

                width: recordings.width - 2 * Theme.spaceL
                x: Theme.spaceL
                item: modelData
            }
        }
    }
    // The list is read from this computer's disk at once, so there is nothing to wait for.
    PullToRefresh {
        target: recordings
        onTriggered: list.load()
    }
    RecorderFab {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        active: list.active
        onClicked: root.newRecording()
    }
    NewRecordingSheet {
        id: sheet

        transcribeByDefault: list.autoTranscribe
        onStartRequested: (title, transcribe, speakers) => list.start(title, transcribe, speakers)
    }
    RecorderSettingsSheet {
        id: settings

        onVoiceEnrollRequested: (enrolled, version) => voiceSheet.openFor(enrolled, version)
    }
    VoiceEnrollSheet {
        id: voiceSheet

        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    ToastHost {
        id: toasts
    }
}
