import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// "Proses dengan alat lain": the tools that take a result further; a tap hands the result on.
VeltoSheet {
    id: root

    required property var screen
    property int outputIndex: -1
    property var tools: []

    function show(index: int) {
        root.outputIndex = index;
        root.tools = root.screen.chainTools(index);
        root.open();
    }

    objectName: "pdfToolPickSheet"
    title: "Proses dengan alat lain"
    openFraction: 0.75
    onFinished: value => {
        if (value !== undefined)
            root.screen.chain(root.outputIndex, value);
    }

    ListView {
        objectName: "pdfToolPickList"
        width: root.width
        height: root.bodyHeight
        clip: true
        model: root.tools

        delegate: KitItemDelegate {
            id: row

            required property var modelData

            width: ListView.view.width
            Accessible.name: row.modelData.title
            onClicked: root.closeWith(row.modelData.id)

            contentItem: RowLayout {
                spacing: Theme.spaceM

                PdfToolBadge {
                    glyph: row.modelData.icon
                    tone: row.modelData.color
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.modelData.title
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.modelData.subtitle
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
