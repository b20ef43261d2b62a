import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// "Field isian": the values that replace {{nama_field}} when the PDF is made.
FormBlock {
    id: root

    required property LetterComposeState compose

    heading: "Field isian"
    explanation: root.compose.customFields.length === 0 ? "Opsional: nilai yang menggantikan {{nama_field}} saat PDF dibuat." : ""
    action: Component {
        TextLinkButton {
            text: "Field"
            glyph: CenterUi.glyph("add")
            onClicked: root.compose.addField()
        }
    }

    Repeater {
        model: root.compose.customFields

        delegate: RowLayout {
            id: row

            required property var modelData
            required property int index

            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitTextField {
                id: name

                Layout.fillWidth: true
                Layout.preferredWidth: 2
                text: row.modelData.name
                label: "Nama"
                hint: "nama_field"
                color: VeltoColors.text
                validator: RegularExpressionValidator {
                    regularExpression: /[a-zA-Z0-9_]*/
                }
                onTextEdited: root.compose.setField(row.index, name.text, value.text)
            }
            KitTextField {
                id: value

                Layout.fillWidth: true
                Layout.preferredWidth: 3
                text: row.modelData.value
                label: "Nilai"
                color: VeltoColors.text
                onTextEdited: root.compose.setField(row.index, name.text, value.text)
            }
            RoundIconButton {
                glyph: Theme.iconClose
                fill: Theme.transparent
                tooltip: "Hapus field"
                Accessible.name: "Hapus field"
                onClicked: root.compose.removeField(row.index)
            }
        }
    }
}
