import Velto.Center
import Velto.Widgets

// A status chip: the status's label (or the given one) in the status's colour.
Badge2 {
    id: root

    property string status
    property string label

    text: root.label.length > 0 ? root.label : CenterUi.statusLabel(root.status)
    tone: CenterUi.statusColor(root.status)
}
