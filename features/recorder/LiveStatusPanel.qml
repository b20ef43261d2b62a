import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// What happens to the audio, that the computer may be locked, and the newest markers.
Rectangle {
    id: root

    required property RecordingLiveScreenState state

    radius: Theme.radiusFab
    color: RecorderUi.tone("livePanel", true)

    ScrollView {
        anchors.fill: parent
        anchors.margins: Theme.spaceL
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceL

            LiveStatusRow {
                Layout.fillWidth: true
                glyph: root.state.serverRow.glyph
                title: root.state.serverRow.title
                text: root.state.serverRow.text
                iconTone: RecorderUi.tone(root.state.serverRow.warn ? "livePaused" : "livePlace", true)
            }
            LiveStatusRow {
                Layout.fillWidth: true
                glyph: "lock"
                title: "Ponsel boleh dikunci"
                text: "Rekaman tetap berjalan saat layar mati atau aplikasi ditutup dari daftar aplikasi terbaru. Panggilan telepon menjeda rekaman lalu melanjutkannya otomatis."
            }
            Repeater {
                model: root.state.recentMarkers

                RowLayout {
                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: "bookmark"
                        size: Theme.sizeIconSmall
                        tone: RecorderUi.tone("liveMarker", true)
                    }
                    Label {
                        text: modelData.time
                        textFormat: Text.PlainText
                        font: Theme.tabular(Theme.labelLarge)
                        color: RecorderUi.tone("liveMarker", true)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall
                        color: RecorderUi.tone("liveText", true)
                    }
                }
            }
        }
    }
}
