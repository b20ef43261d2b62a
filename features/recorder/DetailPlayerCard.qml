import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The recording's waveform with the play position, and the play controls.
SoftCard {
    id: root

    required property RecordingDetailScreenState detail

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        Waveform {
            objectName: "detailWaveform"
            Layout.fillWidth: true
            Layout.preferredHeight: RecorderUi.playerWaveHeight
            samples: root.detail.waveform
            progress: root.detail.player.fraction ?? 0
            markers: root.detail.markerFractions
            seekable: root.detail.player.ready === true
            color: RecorderUi.tone("wave", VeltoColors.isDark)
            playedColor: RecorderUi.tone("accent", VeltoColors.isDark)
            markerColor: RecorderUi.tone("info", VeltoColors.isDark)
            Accessible.role: Accessible.Slider
            Accessible.name: "Posisi pemutaran"
            Accessible.onIncreaseAction: step(1)
            Accessible.onDecreaseAction: step(-1)
            onSeekRequested: fraction => root.detail.seekFraction(fraction)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                text: root.detail.player.position ?? ""
                textFormat: Text.PlainText
                font: Theme.tabular(Theme.caption)
                color: VeltoColors.muted
            }
            IconToolButton {
                enabled: root.detail.player.ready === true
                glyph: "replay_10"
                tooltip: "Mundur 10 detik"
                onClicked: root.detail.skip(-10000)
            }
            RoundIconButton {
                objectName: "playButton"
                enabled: root.detail.player.ready === true
                glyph: root.detail.player.playing ? "pause" : "play_arrow"
                fill: RecorderUi.tone("playFill", VeltoColors.isDark)
                ink: RecorderUi.tone("playInk", VeltoColors.isDark)
                tooltip: root.detail.player.playing ? "Jeda" : "Putar"
                onClicked: root.detail.togglePlay()
            }
            IconToolButton {
                enabled: root.detail.player.ready === true
                glyph: "forward_10"
                tooltip: "Maju 10 detik"
                onClicked: root.detail.skip(10000)
            }
            Label {
                objectName: "playerTotal"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: root.detail.player.total ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.labelLarge
                color: VeltoColors.muted
            }
        }
    }
}
