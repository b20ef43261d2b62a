import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.IdCard

// qmllint disable

// The printed cards of a colleague: each with its own code and state, an active one with
// "Cabut". Shown only when there are any.
ColumnLayout {
    id: root

    property alias sub: printed.sub
    property alias version: printed.version
    readonly property bool hasRows: printed.rows.length > 0
    property var pending: ({})

    spacing: Theme.spaceS

    IdPrintedState {
        id: printed
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Kartu cetak"
    }
    SoftCard {
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: 0

            // A positioner, not the layout: these items are made anew whenever the data reloads,
            // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
            // being destroyed (a crash).
            Column {
                id: printedRowsBox

                Layout.fillWidth: true
                visible: printedRows.count > 0
                spacing: 0

                Repeater {
                    id: printedRows

                    model: printed.rows

                    MenuRow {
                        required property var modelData

                        width: printedRowsBox.width
                        objectName: "printed-" + modelData.ref
                        glyph: modelData.glyph
                        tone: modelData.active ? VeltoColors.ok : VeltoColors.faint
                        title: modelData.title
                        subtitle: modelData.subtitle
                        last: modelData.last
                        trailing: modelData.active ? revokeButton : null

                        Component {
                            id: revokeButton

                            TextLinkButton {
                                text: "Cabut"
                                Accessible.name: "Cabut kartu " + modelData.ref
                                onClicked: {
                                    root.pending = modelData;
                                    confirm.title = "Cabut kartu " + modelData.ref + "?";
                                    confirm.open();
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        message: "Kartu cetak ini akan tampil \"Kartu sudah dicabut\" saat dipindai. Kartu cetak lain dan ID Card di aplikasi tetap berlaku."
        confirmLabel: "Cabut kartu"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                printed.revoke(root.pending.jti, root.pending.ref);
        }
    }
}
