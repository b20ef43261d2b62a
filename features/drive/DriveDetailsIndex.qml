pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The index state of a file on its details page: what the state means, the summary, the tags
// and, for those who may, re-indexing (and reading the text on this computer where offered).
DriveDetailsSection {
    id: root

    required property DriveDetailsScreenState details

    title: "Indeks & isi"

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceXs

        Label {
            Layout.fillWidth: true
            text: root.details.statusText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.text
        }
        Label {
            visible: root.details.summary !== ""
            Layout.topMargin: Theme.spaceS
            text: "RINGKASAN"
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
        }
        TextEdit {
            visible: root.details.summary !== ""
            Layout.fillWidth: true
            text: root.details.summary
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.text
            selectionColor: VeltoColors.infoSoft
            selectedTextColor: VeltoColors.text
        }
        Label {
            visible: root.details.tags.length > 0
            Layout.topMargin: Theme.spaceS
            text: "TAG"
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
        }
        Flow {
            visible: root.details.tags.length > 0
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Repeater {
                model: root.details.tags

                Badge2 {
                    required property string modelData

                    text: "#" + modelData
                    tone: VeltoColors.muted
                }
            }
        }
        Flow {
            visible: root.details.canIndex
            Layout.fillWidth: true
            Layout.topMargin: Theme.spaceS
            spacing: Theme.spaceS

            KitButton {
                text: "Indeks ulang"
                glyph: "refresh"
                enabled: root.details.busy === ""
                onClicked: root.details.reindex()
            }
            KitButton {
                visible: root.details.canOcr
                text: "OCR lokal"
                glyph: "document_scanner"
                enabled: root.details.busy === ""
                onClicked: root.details.ocr()
            }
        }
    }
}
