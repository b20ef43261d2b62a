import QtQuick
import QtQuick.Controls
import Velto.Center

// The Center's shared parts side by side, for the view test.
Item {
    id: root

    property var queries: []
    property var chipsPicked: []
    property var prompted: "none"
    property var moves: []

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
    }
}
