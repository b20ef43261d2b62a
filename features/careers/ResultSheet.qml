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
    property int score: 70
    property string recommendation

    signal saved(string id, string status, bool hasScore, int score, string recommendation, string notes)

    function openFor(row: var) {
        root.interviewId = row.id;
        root.kindTitle = row.title;
        root.status = row.status === "dijadwalkan" ? "selesai" : row.status;
        root.hasScore = row.hasScore || row.status === "dijadwalkan";
        root.score = Math.round(row.scoreValue);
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
        KitSwitch {
            Layout.fillWidth: true
            text: root.hasScore ? "Nilai " + root.score + " dari 100" : "Nilai —"
            checked: root.hasScore
            onToggled: root.hasScore = checked
        }
        Slider {
            objectName: "resultScore"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: root.hasScore
            from: 0
            to: 100
            stepSize: 1
            value: root.score
            onMoved: root.score = Math.round(value)
        }
        ChipChoice {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            options: [{
                    "value": "lanjut",
                    "label": "Lanjut"
                }, {
                    "value": "pertimbangkan",
                    "label": "Pertimbangkan"
                }, {
                    "value": "tolak",
                    "label": "Tolak"
                }]
            value: root.recommendation
            onSelected: value => root.recommendation = root.recommendation === value ? "" : value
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
                root.saved(root.interviewId, root.status, root.hasScore, root.score, root.recommendation, text);
            }
        }
    }
}
