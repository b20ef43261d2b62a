import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Widgets

// The Center's shared parts side by side, for the view test.
Item {
    id: root

    property var queries: []
    property var chipsPicked: []
    property var prompted: "none"
    property var moves: []
    property var taps: []
    property var copies: []

    width: 900
    height: 900

    SearchBox {
        objectName: "search"
        width: 300
        hint: "Cari…"
        onChanged: query => root.queries = root.queries.concat([query])
    }
    FilterChips {
        objectName: "chips"
        y: 60
        width: 600
        showAll: true
        value: ""
        options: [
            {
                "value": "draft",
                "label": "Draf"
            },
            {
                "value": "done",
                "label": "Selesai"
            }
        ]
        onSelected: value => root.chipsPicked = root.chipsPicked.concat([value])
    }
    ExportAction {
        objectName: "export"
        y: 110
        path: "/hris/employees/export"
        formats: ["pdf", "xlsx", "csv"]
        baseName: "karyawan"
    }
    ProtectedImage {
        objectName: "image"
        x: 400
        y: 110
        width: 80
        height: 80
        radius: 8
        path: ""
    }
    CardSection {
        objectName: "section"
        x: 500
        y: 90
        width: 380
        title: "Rincian"

        InfoRow {
            objectName: "infoNumber"
            width: parent.width
            label: "Nomor"
            value: "INV-001"
            copyable: true
            onCopied: text => root.copies = root.copies.concat([text])
        }
        InfoRow {
            objectName: "infoNote"
            width: parent.width
            label: "Catatan"
            value: ""
            copyable: true
            onCopied: text => root.copies = root.copies.concat([text])
        }
        InfoRow {
            objectName: "infoPlain"
            width: parent.width
            label: "Status"
            value: "Aktif"
            onCopied: text => root.copies = root.copies.concat([text])
        }
        InfoRow {
            objectName: "infoMissing"
            width: parent.width
            label: "Kode"
            copyable: true
            onCopied: text => root.copies = root.copies.concat([text])
        }
    }
    PromptDialog {
        objectName: "prompt"
        title: "Alasan"
        minLength: 10
        required: true
        onAnswered: text => root.prompted = text
    }
    DragBoard {
        objectName: "board"
        y: 220
        width: 900
        height: 600
        columnMenus: true
        columns: [
            {
                "id": "todo",
                "title": "Rencana",
                "color": "#2F5A9E",
                "subtitle": "Rp 1,2 jt",
                "cards": [
                    {
                        "id": 1,
                        "title": "A"
                    },
                    {
                        "id": 2,
                        "title": "B"
                    }
                ]
            },
            {
                "id": "done",
                "title": "Selesai",
                "color": "#1B744C",
                "subtitle": "",
                "cards": []
            }
        ]
        cardDelegate: Component {
            BoardCard {
                property var card: ({})

                title: card.title ?? ""
                subtitle: "Kartu " + (card.id ?? "")
                accent: lifted ? "#FF451A" : "#6A4A9A"
            }
        }
        onMoveRequested: (card, column, index) => root.moves = root.moves.concat([column + ":" + index])
        onCardTapped: card => root.taps = root.taps.concat([card.id])
    }
    ActionSheet {
        objectName: "actions"
        rows: [
            {
                "id": "open",
                "label": "Buka",
                "icon": "open_in_new"
            },
            {
                "id": "share",
                "label": "Bagikan / simpan",
                "subtitle": "Ke aplikasi lain",
                "danger": true
            },
            {
                "id": "copy",
                "label": "Salin tautan",
                "selected": true
            }
        ]
    }
    SearchPickerSheet {
        objectName: "picker"

        property var picked

        onFinished: value => picked = value
    }
}
