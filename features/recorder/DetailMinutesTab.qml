import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The AI minutes: the offer to make them, or their sections with the buttons under them.
ScrollView {
    id: root

    required property RecordingDetailScreenState detail
    readonly property bool has: root.detail.minutes.judul !== undefined

    signal exportRequested
    signal followupsRequested

    contentWidth: availableWidth

    ColumnLayout {
        width: root.availableWidth
        spacing: Theme.spaceM

        HeroCard {
            visible: !root.has
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceM

                RowLayout {
                    KitIcon {
                        glyph: "auto_awesome"
                        tone: Theme.textOnPrimary
                    }
                    Label {
                        text: "Notulen otomatis"
                        font: Theme.titleMediumBold
                        color: Theme.textOnPrimary
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: "Velto AI menyusun ringkasan, poin pembahasan, keputusan, dan action items (penanggung jawab & tenggat) dari transkrip — lengkap dengan lokasi, tanggal, dan peserta."
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: Theme.textOnPrimary
                }
                AccentButton {
                    objectName: "makeMinutesButton"
                    text: "Buat notulen"
                    glyph: "auto_awesome"
                    enabled: root.detail.busy.length === 0
                    onClicked: root.detail.makeMinutes()
                }
            }
        }
        ColumnLayout {
            visible: root.has
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            spacing: Theme.spaceM

            Label {
                objectName: "minutesTitle"
                Layout.fillWidth: true
                text: root.detail.minutes.judul ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.headlineSmall
                color: VeltoColors.text
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Repeater {
                    model: root.detail.minutes.badges ?? []

                    Badge2 {
                        required property string modelData

                        text: modelData
                    }
                }
            }
            MinutesSection {
                Layout.fillWidth: true
                title: "Ringkasan"
                lines: [root.detail.minutes.ringkasan ?? "-"]
                bullets: false
            }
            MinutesSection {
                Layout.fillWidth: true
                title: "Poin pembahasan"
                lines: (root.detail.minutes.points ?? []).length > 0 ? root.detail.minutes.points : ["-"]
                bullets: (root.detail.minutes.points ?? []).length > 0
            }
            MinutesSection {
                Layout.fillWidth: true
                title: "Keputusan"
                lines: (root.detail.minutes.decisions ?? []).length > 0 ? root.detail.minutes.decisions : ["Tidak ada keputusan tercatat."]
                bullets: (root.detail.minutes.decisions ?? []).length > 0
            }
            SectionHeader {
                Layout.fillWidth: true
                title: "Action items"
            }
            Label {
                visible: (root.detail.minutes.actions ?? []).length === 0
                text: "Tidak ada action item. Ketuk ikon pensil untuk menambah."
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Repeater {
                model: root.detail.minutes.actions ?? []

                RowLayout {
                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    KitIcon {
                        Layout.alignment: Qt.AlignTop
                        glyph: "check_box_outline_blank"
                        tone: VeltoColors.muted
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: modelData.task
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.titleSmall
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: modelData.line
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                }
            }
            MinutesSection {
                visible: (root.detail.minutes.notes ?? []).length > 0
                Layout.fillWidth: true
                title: "Catatan"
                lines: root.detail.minutes.notes ?? []
                bullets: true
            }
            KitButton {
                objectName: "followupsButton"
                Layout.fillWidth: true
                visible: (root.detail.minutes.actions ?? []).length > 0
                text: "Jadikan tugas (Velto Center)"
                glyph: "task_alt"
                enabled: root.detail.busy.length === 0
                onClicked: root.followupsRequested()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                KitButton {
                    Layout.fillWidth: true
                    text: "Buat ulang"
                    glyph: Theme.iconRetry
                    enabled: root.detail.busy.length === 0
                    onClicked: regenerate.open()
                }
                KitButton {
                    objectName: "exportButton"
                    Layout.fillWidth: true
                    text: "Ekspor"
                    glyph: Theme.iconShare
                    fill: VeltoColors.text
                    ink: VeltoColors.paper
                    enabled: root.detail.busy.length === 0
                    onClicked: root.exportRequested()
                }
            }
        }
    }
    ConfirmDialog {
        id: regenerate

        parent: Overlay.overlay
        title: "Buat ulang notulen?"
        // Set when it opens: a bound text makes the dialog measure itself in a loop.
        readonly property string body: "Notulen yang ada (termasuk suntingan Anda) akan diganti."
        confirmLabel: "Buat ulang"
        onAboutToShow: message = body
        onAnswered: yes => {
            if (yes)
                root.detail.makeMinutes();
        }
    }
}
