import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The page tools, scrollable sideways on a narrow window.
Flickable {
    id: root

    signal cropClicked
    signal filterClicked
    signal rotateClicked
    signal stampClicked
    signal retakeClicked
    signal deleteClicked

    implicitHeight: 56
    contentWidth: row.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: row

        // The tools touch when a narrow window has no room for the gaps, so that all six fit
        // before the row has to scroll.
        readonly property real toolsWidth: {
            let total = 0;
            for (let i = 0; i < row.children.length; ++i)
                total += row.children[i].width;
            return total;
        }

        x: Math.max(0, (root.width - width) / 2)
        spacing: root.width >= row.toolsWidth + 5 * Theme.spaceXs ? Theme.spaceXs : 0

        Repeater {
            model: [{
                    "glyph": "crop",
                    "label": "Potong"
                }, {
                    "glyph": "tune",
                    "label": "Filter"
                }, {
                    "glyph": "rotate_right",
                    "label": "Putar"
                }, {
                    "glyph": "approval",
                    "label": "Cap"
                }, {
                    "glyph": "photo_camera",
                    "label": "Foto ulang"
                }, {
                    "glyph": "delete_outline",
                    "label": "Hapus"
                }]

            delegate: AbstractButton {
                id: tool

                required property var modelData
                required property int index

                objectName: "scanTool" + tool.modelData.label
                width: Math.max(68, column.implicitWidth + 2 * Theme.spaceXs)
                height: 56
                enabled: root.enabled
                Accessible.name: tool.modelData.label
                onClicked: {
                    if (tool.index === 0)
                        root.cropClicked();
                    else if (tool.index === 1)
                        root.filterClicked();
                    else if (tool.index === 2)
                        root.rotateClicked();
                    else if (tool.index === 3)
                        root.stampClicked();
                    else if (tool.index === 4)
                        root.retakeClicked();
                    else
                        root.deleteClicked();
                }

                background: Rectangle {
                    radius: Theme.radiusControl
                    color: tool.hovered ? Theme.hover : Theme.transparent
                    border.width: tool.visualFocus ? Theme.sizeFocusRing : 0
                    border.color: Theme.focusRing
                }
                contentItem: Column {
                    id: column

                    spacing: Theme.spaceXxs
                    opacity: tool.enabled ? 1 : 0.4

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: tool.modelData.glyph
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tool.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.labelMedium
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
}
