import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The rows are delegates of a repeater, which a bound component would forbid reaching the
// block by id.
// qmllint disable unqualified

// "Barang": the assets of a delivery letter, added by scan or search, each with its quantity.
FormBlock {
    id: root

    required property LetterFromAssetsState letter

    signal scanRequested
    signal searchRequested
    signal lineTapped(int index, var line)

    objectName: "assetLinesBlock"
    heading: root.letter.linesHeading

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceM

        KitButton {
            objectName: "assetScan"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: Theme.sizeOutlinedButton
            glyph: "qr_code_scanner"
            text: "Pindai"
            onClicked: root.scanRequested()
        }
        KitButton {
            objectName: "assetSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            buttonHeight: Theme.sizeOutlinedButton
            glyph: "search"
            text: "Cari aset"
            onClicked: root.searchRequested()
        }
    }
    Label {
        Layout.fillWidth: true
        text: root.letter.lines.length === 0 ? "Pindai label QR aset atau cari dari master aset." : "Ketuk untuk ubah jumlah/catatan · geser ke kiri untuk menghapus."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.captionRegular
        color: VeltoColors.muted
    }
    Repeater {
        model: root.letter.lines

        SwipeRow {
            id: row

            required property var modelData
            required property int index

            objectName: "assetLine_" + row.modelData.id
            Layout.fillWidth: true
            group: "assetLines"
            fill: VeltoColors.surface2
            endActions: [removeAction]
            onClicked: root.lineTapped(row.index, row.modelData)
            Accessible.name: row.modelData.name

            SwipeAction {
                id: removeAction

                glyph: "delete_outline"
                label: "Hapus"
                destructive: true
                onTriggered: root.letter.removeLine(row.index)
            }
            Item {
                width: row.width
                implicitHeight: line.implicitHeight + 2 * Theme.spaceM

                RowLayout {
                    id: line

                    x: Theme.spaceM
                    y: Theme.spaceM
                    width: parent.width - 2 * Theme.spaceM
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "inventory_2"
                        tone: VeltoColors.kraftDark
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.listTitle
                            color: VeltoColors.text
                        }
                        Label {
                            visible: row.modelData.meta.length > 0
                            Layout.fillWidth: true
                            text: row.modelData.meta
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.captionRegular
                            color: VeltoColors.muted
                        }
                    }
                    Label {
                        text: row.modelData.quantity + "×"
                        textFormat: Text.PlainText
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                        Accessible.name: "Jumlah " + row.modelData.quantity
                    }
                }
            }
        }
    }
}
