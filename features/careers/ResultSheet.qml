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
    property string kindTitle
    property string status: "selesai"
    property bool hasScore: true
    property real score: 70
    property string recommendation

    signal saved(string id, string status, bool hasScore, int score, string recommendation, string notes)

    function openFor(row: var) {
        root.interviewId = row.id;
        root.kindTitle = row.title;
        root.status = row.status === "dijadwalkan" ? "selesai" : row.status;
        root.hasScore = row.hasScore || row.status === "dijadwalkan";
        root.score = row.scoreValue;
        root.recommendation = row.recommendation;
        notes.text = row.notes;
        root.open();
    }

    parent: Overlay.overlay
    title: "Hasil " + root.kindTitle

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
            Switch {
                objectName: "resultHasScore"
                checked: root.hasScore
                Accessible.name: "Nilai"
                onToggled: root.hasScore = checked
            }
        }
        Slider {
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
        ChipChoice {
            objectName: "resultRecommendation"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            options: [{
                    "value": "lanjut",
                    "label": "Lanjut"
                }, {
                    "value": "pertimbangan",
                    "label": "Pertimbangkan"
                }, {
                    "value": "tolak",
                    "label": "Tidak lanjut"
                }]
            value: root.recommendation
            onSelected: value => root.recommendation = root.recommendation === value ? "" : value
        }
        FieldCaption {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            text: "Catatan penilaian"
            filled: notes.text.length > 0
        }
        TextArea {
            id: notes

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            placeholderText: "Kompetensi, sikap, kecocokan dengan projek…"
            wrapMode: TextArea.Wrap
            Accessible.name: "Catatan penilaian"
        }
        AccentButton {
            objectName: "resultSave"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Simpan hasil"
            onClicked: {
                const text = notes.text;
                root.close();
                root.saved(root.interviewId, root.status, root.hasScore, Math.round(root.score), root.recommendation, text);
            }
        }
    }
}
