import Velto.Center.Letters
import Velto.Widgets

// A letter's status chip: its label on a tint of its colour.
Badge2 {
    id: root

    property string status

    objectName: "letterStatus"
    text: LettersUi.statusLabel(root.status)
    tone: LettersUi.statusColor(root.status)
}
