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
    required property PromptDialog prompt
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
        Label {
            visible: !root.has
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            text: "Tips: lengkapi daftar peserta di tab Info terlebih dahulu agar PIC action items lebih akurat."
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        ColumnLayout {
            visible: root.has
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            spacing: Theme.spaceM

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
                objectName: "minutesSummary"
                Layout.fillWidth: true
                title: "Ringkasan"
                lines: [root.detail.minutes.ringkasan ?? "-"]
                bullets: false
                editable: true
                onEditRequested: root.prompt.ask("Ringkasan", root.detail.minutesEditText("ringkasan"), "", 10, answer => root.detail.editMinutesSummary(answer))
            }
            MinutesSection {
                objectName: "minutesPoints"
                Layout.fillWidth: true
                title: "Poin pembahasan"
                lines: (root.detail.minutes.points ?? []).length > 0 ? root.detail.minutes.points : ["-"]
                bullets: (root.detail.minutes.points ?? []).length > 0
                editable: true
                onEditRequested: root.prompt.ask("Poin pembahasan (satu per baris, \"Topik — uraian\")", root.detail.minutesEditText("points"), "", 12, answer => root.detail.editMinutesPoints(answer))
            }
            MinutesSection {
                objectName: "minutesDecisions"
                Layout.fillWidth: true
                title: "Keputusan"
                lines: (root.detail.minutes.decisions ?? []).length > 0 ? root.detail.minutes.decisions : ["Tidak ada keputusan tercatat."]
                bullets: (root.detail.minutes.decisions ?? []).length > 0
                editable: true
                onEditRequested: root.prompt.ask("Keputusan (satu per baris)", root.detail.minutesEditText("decisions"), "", 10, answer => root.detail.editMinutesDecisions(answer))
            }
            MinutesSection {
                objectName: "minutesActions"
                Layout.fillWidth: true
                title: "Action items"
                lines: []
                editable: true
                onEditRequested: actionDialog.edit(-1)

                Label {
                    visible: (root.detail.minutes.actions ?? []).length === 0
                    width: parent.width
                    text: "Tidak ada action item. Ketuk ikon pensil untuk menambah."
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.muted
                }
                Repeater {
                    model: root.detail.minutes.actions ?? []

                    ItemDelegate {
                        id: actionRow

                        required property var modelData
                        required property int index

                        objectName: "actionItemRow"
                        width: parent ? parent.width : 0
                        leftPadding: 0
                        rightPadding: 0
                        Accessible.name: modelData.task
                        onClicked: actionDialog.edit(index)

                        background: Rectangle {
                            radius: Theme.radiusControl
                            color: actionRow.down ? Theme.pressed : actionRow.hovered ? Theme.hover : Theme.transparent
                        }
                        contentItem: Item {
                            implicitHeight: Math.max(box.implicitHeight, texts.implicitHeight)

                            KitIcon {
                                id: box

                                glyph: "check_box_outline_blank"
                                tone: VeltoColors.muted
                            }
                            Column {
                                id: texts

                                x: box.implicitWidth + Theme.spaceM
                                width: parent.width - x
                                spacing: Theme.spaceXxs

                                Label {
                                    width: parent.width
                                    text: actionRow.modelData.task
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.titleSmall
                                    color: VeltoColors.text
                                }
                                Label {
                                    width: parent.width
                                    text: actionRow.modelData.line
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                }
                            }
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
                    objectName: "remakeMinutesButton"
                    Layout.fillWidth: true
                    text: "Buat ulang"
                    glyph: Theme.iconRetry
                    enabled: root.detail.busy.length === 0
                    onClicked: root.detail.remakeMinutes()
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
    ActionItemDialog {
        id: actionDialog

        detail: root.detail
    }
    Connections {
        target: root.detail

        function onRemakeConfirmRequested() {
            regenerate.open();
        }
    }
    ConfirmDialog {
        id: regenerate

        objectName: "remakeMinutesDialog"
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
