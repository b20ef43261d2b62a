import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The capture in progress, always on the dark colours: clock, live level, place and markers,
// what happens on the server, and the three controls.
Rectangle {
    id: root

    objectName: "recordingLiveScreen"
    color: live.hasRecording ? RecorderUi.tone("livePage", true) : VeltoColors.paper

    function back() {
        if (!VeltoOneAppState.router.pop())
            VeltoOneAppState.router.go("/recorder");
    }

    RecordingLiveScreenState {
        id: live

        onMarkerAdded: text => toasts.show(text, false, "Beri nama", () => prompt.ask("Nama penanda", live.lastMarkerLabel(), "mis. Keputusan anggaran", 1, answer => live.renameMarker(answer)))
        onToast: text => toasts.show(text, false, "", null)
        onFinished: id => {
            VeltoOneAppState.router.pop();
            VeltoOneAppState.router.push("/recorder/" + id);
        }
        onClosed: root.back()
    }
    ColumnLayout {
        anchors.fill: parent
        visible: !live.hasRecording
        spacing: 0

        BigAppBar {
            Layout.fillWidth: true
            title: "Perekam Rapat"
            canGoBack: true
            onBack: root.back()
        }
        EmptyState {
            objectName: "liveEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            glyph: "mic_off"
            title: "Tidak ada rekaman berjalan"
            message: live.emptyMessage
            hasAction: true
            actionLabel: "Ke daftar rekaman"
            actionGlyph: "list"
            onAction: root.back()
        }
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceL
        visible: live.hasRecording
        spacing: Theme.spaceL

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            IconToolButton {
                glyph: Theme.iconBack
                tooltip: "Kembali"
                tone: RecorderUi.tone("liveText", true)
                onClicked: root.back()
            }
            AbstractButton {
                objectName: "liveTitle"
                Layout.fillWidth: true
                implicitHeight: Theme.sizeTap
                Accessible.name: "Judul rapat: " + live.title + ". Ketuk untuk mengubah"
                onClicked: prompt.ask("Judul rapat", live.title, "", 1, answer => live.editTitle(answer))

                // The edit icon follows the title rather than the bar's far end.
                contentItem: RowLayout {
                    id: titleRow

                    spacing: Theme.spaceXs

                    Label {
                        Layout.maximumWidth: titleRow.width - editGlyph.width - titleRow.spacing
                        text: live.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.titleLarge
                        color: RecorderUi.tone("liveText", true)
                    }
                    KitIcon {
                        id: editGlyph

                        glyph: Theme.iconEdit
                        size: Theme.sizeIconSmall
                        tone: RecorderUi.tone("liveMuted", true)
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.spaceS
            Accessible.role: Accessible.StaticText
            Accessible.name: live.statusLine

            Rectangle {
                width: Theme.sizeDot
                height: Theme.sizeDot
                radius: width / 2
                color: RecorderUi.tone(live.paused ? "livePaused" : "liveRecord", true)
            }
            Label {
                objectName: "liveStatus"
                text: live.statusLine
                textFormat: Text.PlainText
                font: Theme.eyebrow
                color: RecorderUi.tone("liveText", true)
            }
        }
        Label {
            objectName: "liveClock"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            text: live.clock
            textFormat: Text.PlainText
            font: Theme.tabular(Theme.liveClock)
            fontSizeMode: Text.HorizontalFit
            color: RecorderUi.tone("liveText", true)
            Accessible.name: "Durasi " + live.clock
        }
        // The live input: bars in white at 85 %, 70 high.
        Waveform {
            objectName: "liveWaveform"
            Layout.fillWidth: true
            Layout.preferredHeight: RecorderUi.liveWaveHeight
            samples: live.levels
            color: RecorderUi.tone("liveWave", true)
            playedColor: RecorderUi.tone("white", true)
            markerColor: RecorderUi.tone("liveMarker", true)
            Accessible.ignored: true
        }
        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            spacing: Theme.spaceS

            LiveChip {
                objectName: "placeChip"
                glyph: "place"
                text: live.placeText
                maxWidth: root.width - Theme.sizeThumb
                tip: "Ubah nama lokasi"
                onClicked: prompt.ask("Lokasi rapat", live.placeName(), "mis. Kantor proyek, ruang rapat lt. 2", 1, answer => live.editPlace(answer))
            }
            LiveChip {
                objectName: "markerChip"
                glyph: "bookmark_border"
                text: live.markerCount + " penanda"
                maxWidth: root.width - Theme.sizeThumb
            }
        }
        LiveStatusPanel {
            Layout.fillWidth: true
            Layout.fillHeight: true
            state: live
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL

            Item {
                Layout.fillWidth: true
            }
            LiveRoundButton {
                objectName: "markerButton"
                glyph: "bookmark_add"
                label: "Penanda"
                enabled: !live.stopping
                onClicked: live.addMarker()
            }
            Item {
                Layout.fillWidth: true
            }
            LiveRoundButton {
                objectName: "pauseButton"
                primary: true
                glyph: live.paused ? "play_arrow" : "pause"
                label: live.paused ? "Lanjut" : "Jeda"
                enabled: !live.stopping && !live.starting
                onClicked: live.togglePause()
            }
            Item {
                Layout.fillWidth: true
            }
            LiveRoundButton {
                objectName: "finishButton"
                glyph: "stop"
                label: live.stopping ? "Menyimpan…" : "Selesai"
                iconTone: RecorderUi.tone("liveRecord", true)
                enabled: !live.stopping
                onClicked: finishDialog.open()
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
    ConfirmDialog {
        id: finishDialog

        parent: Overlay.overlay
        objectName: "finishDialog"
        title: "Akhiri rekaman?"
        // Set when it opens: a bound text makes the dialog measure itself in a loop.
        readonly property string body: "Rekaman dan penanda disimpan di ponsel. Bila transkripsi server aktif, sisa audio diunggah lalu transkrip berpembicara dibuat otomatis; notulen AI bisa dibuat setelahnya."
        cancelLabel: "Lanjut merekam"
        confirmLabel: "Akhiri"
        onAboutToShow: message = body
        onAnswered: yes => {
            if (yes)
                live.stop();
        }
    }
    PromptDialog {
        id: prompt
    }
    ToastHost {
        id: toasts
    }
}
