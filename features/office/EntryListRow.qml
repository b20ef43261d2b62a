import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// One row of the entries list: the empty note, a day header with its total, or an entry card.
Item {
    id: root

    // {type "empty" | "header" | "entry", ...}
    required property var row
    property bool tappable: false

    // The entry card was tapped: the entry as JSON text.
    signal tapped(string entry)

    implicitHeight: root.row.type === "empty" ? empty.implicitHeight : root.row.type === "header" ? header.implicitHeight : card.implicitHeight

    EmptyNote {
        id: empty

        objectName: "entriesEmpty"
        visible: root.row.type === "empty"
        width: parent.width
        glyph: "more_time"
        title: "Belum ada entri"
        message: "Mulai timer atau ketuk Catat jam untuk mencatat pekerjaan."
    }
    Item {
        id: header

        visible: root.row.type === "header"
        width: parent.width
        implicitHeight: dayLabel.implicitHeight + Theme.spaceS
        Accessible.role: Accessible.Heading
        Accessible.name: dayLabel.text + ", " + totalLabel.text

        Label {
            id: dayLabel

            anchors.left: parent.left
            anchors.right: totalLabel.left
            anchors.bottom: parent.bottom
            text: root.row.title ?? ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.titleSmall
            color: VeltoColors.muted
        }
        Label {
            id: totalLabel

            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: root.row.total ?? ""
            textFormat: Text.PlainText
            font: Theme.labelLarge
            color: VeltoColors.text
        }
    }
    RowCard {
        id: card

        objectName: "entryCard"
        visible: root.row.type === "entry"
        width: parent.width
        icon: root.row.icon ?? ""
        color: VeltoColors[root.row.tone ?? "accentCenter"]
        title: root.row.title ?? ""
        subtitle: root.row.subtitle ?? ""
        meta: root.row.meta ?? ""
        trailing: root.row.trailing ?? ""
        tappable: root.tappable
        onTapped: root.tapped(root.row.entry)
    }
}
