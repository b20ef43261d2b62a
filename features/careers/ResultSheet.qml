import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The result of one session: status, score, recommendation and the assessment notes.
VeltoSheet {
    id: root

    property string interviewId
    // "Hasil " and the kind's long label, or "Hasil sesi" for a kind without one.
    property string sheetTitle: "Hasil sesi"
    property string status: "selesai"
    property bool hasScore: true
    property real score: 70
    property string recommendation

    signal saved(string id, string status, bool hasScore, int score, string recommendation, string notes)

    function openFor(row: var) {
        root.interviewId = row.id;
        root.sheetTitle = row.resultTitle;
        root.status = row.status === "dijadwalkan" ? "selesai" : row.status;
        root.hasScore = row.hasScore || row.status === "dijadwalkan";
        root.score = row.scoreValue;
        root.recommendation = row.recommendation;
        notes.text = row.notes;
        root.open();
    }

    parent: Overlay.overlay
    title: root.sheetTitle

    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        ChipChoice {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            options: [{
                    "value": "selesai",
                    "label": "Selesai"
                }, {
                    "value": "batal",
                    "label": "Dibatalkan"
                }, {
                    "value": "tidak_hadir",
                    "label": "Tidak hadir"
                }, {
                    "value": "dijadwalkan",
                    "label": "Masih dijadwalkan"
                }]
            value: root.status
            onSelected: value => root.status = value
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceS

            Label {
                text: "Nilai"
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            Label {
                objectName: "resultScoreText"
                Layout.fillWidth: true
                text: root.hasScore ? Math.round(root.score) + "/100" : "—"
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: root.score >= 75 ? VeltoColors.ok : (root.score >= 55 ? VeltoColors.warn : VeltoColors.bad)
            }
            KitSwitch {
                objectName: "resultHasScore"
                checked: root.hasScore
                Accessible.name: "Nilai"
                onToggled: root.hasScore = checked
            }
        }
        KitSlider {
            objectName: "resultScore"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: root.hasScore
            from: 0
            to: 100
            stepSize: 5
            snapMode: Slider.SnapAlways
            value: root.score
            Accessible.name: "Nilai " + Math.round(root.score) + " dari 100"
            ToolTip.visible: pressed
            ToolTip.text: String(Math.round(root.score))
            // The score stays as stored (between two steps too) until the slider moves.
            onMoved: root.score = value
        }
        Label {
            Layout.leftMargin: Theme.spaceL
            Layout.topMargin: Theme.spaceS
            text: "Rekomendasi"
            textFormat: Text.PlainText
            font: Theme.titleSmall
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        // The recommendation chips: a chosen one filled with its colour over the raised
        // surface, border and label in that colour; the chosen one again clears it.
        Flow {
            objectName: "resultRecommendation"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            spacing: Theme.spaceS

            Repeater {
                model: [{
                        "value": "lanjut",
                        "label": "Lanjut",
                        "tone": VeltoColors.ok
                    }, {
                        "value": "pertimbangan",
                        "label": "Pertimbangkan",
                        "tone": VeltoColors.warn
                    }, {
                        "value": "tolak",
                        "label": "Tidak lanjut",
                        "tone": VeltoColors.bad
                    }]

                AbstractButton {
                    id: chip

                    required property var modelData
                    readonly property bool chosen: root.recommendation === chip.modelData.value

                    objectName: "recommendation_" + chip.modelData.value
                    implicitWidth: chipText.implicitWidth + 2 * Theme.spaceL
                    implicitHeight: Theme.sizeTap - Theme.spaceS
                    hoverEnabled: true
                    checkable: false
                    Accessible.role: Accessible.Button
                    Accessible.name: chip.modelData.label
                    Accessible.checked: chip.chosen
                    onClicked: root.recommendation = chip.chosen ? "" : chip.modelData.value

                    background: Rectangle {
                        radius: height / 2
                        color: chip.chosen ? Qt.tint(VeltoColors.surface2, Theme.fade(chip.modelData.tone, VeltoColors.isDark ? 0.256 : 0.16)) : Theme.transparent
                        border.width: 1
                        border.color: chip.chosen ? chip.modelData.tone : VeltoColors.line
                    }
                    contentItem: Label {
                        id: chipText

                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.sans(13, Font.Bold, 0)
                        color: chip.chosen ? chip.modelData.tone : VeltoColors.text
                    }
                }
            }
        }
        KitScrollingTextArea {
            id: notes

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            label: "Catatan penilaian"
            hint: "Kompetensi, sikap, kecocokan dengan projek…"
            lines: 3
            maxLines: 8
        }
        AccentButton {
            objectName: "resultSave"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Simpan hasil"
            glyph: "check"
            onClicked: {
                const text = notes.text;
                root.close();
                root.saved(root.interviewId, root.status, root.hasScore, Math.round(root.score), root.recommendation, text);
            }
        }
    }
}
