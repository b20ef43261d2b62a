import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// Its components are created by the views they are handed to, so they cannot be bound; their
// delegates reach the page's objects by id.
// qmllint disable unqualified

// Named amount lines of the composer (allowances or other deductions): at most twelve, each with
// its own remove button.
CardSection {
    id: root

    required property PayrollComposerState composer
    property string list
    property var lines: []

    trailing: Component {
        KitToolButton {
            text: "Tambah"
            icon.name: ""
            font.capitalization: Font.MixedCase
            enabled: root.lines.length < 12
            onClicked: root.composer.addLine(root.list)
        }
    }

    Label {
        visible: root.lines.length === 0
        text: "Belum ada " + root.title.toLowerCase() + "."
        textFormat: Text.PlainText
        font: Theme.captionRegular
        color: VeltoColors.muted
    }
    Repeater {
        model: root.lines.length

        delegate: RowLayout {
            id: line

            required property int index

            width: parent.width
            spacing: Theme.spaceS

            KitTextField {
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                color: VeltoColors.text
                label: "Nama komponen"
                maximumLength: 80
                Component.onCompleted: text = root.lines[line.index].name
                onTextEdited: root.composer.setLineName(root.list, line.index, text)
            }
            MoneyField {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                initial: root.lines[line.index].amount
                label: "Jumlah"
                edit: text => root.composer.setLineAmount(root.list, line.index, text)
            }
            KitToolButton {
                ToolTip.text: "Hapus baris"
                ToolTip.visible: hovered
                Accessible.name: "Hapus baris"
                onClicked: root.composer.removeLine(root.list, line.index)

                contentItem: KitIcon {
                    glyph: "close"
                }
            }
        }
    }
}
