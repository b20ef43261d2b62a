pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// A Markdown table: a shaded header row, hairlines between rows and columns inside a rounded
// border, cells at most 280 wide; a table wider than the page scrolls sideways.
Item {
    id: root

    required property var table
    property real fontSize: 13.5
    property bool selectable: true
    property real bottomPadding: 0

    signal linkTapped(string target)

    implicitHeight: frame.height + root.bottomPadding

    function alignOf(column: int): int {
        const a = root.table.aligns[column] ?? "left";
        return a === "center" ? TextEdit.AlignHCenter : (a === "right" ? TextEdit.AlignRight : TextEdit.AlignLeft);
    }

    Flickable {
        id: scroller

        width: root.width
        height: frame.height
        contentWidth: Math.max(grid.implicitWidth + 2, root.width)
        contentHeight: frame.height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
        }

        Rectangle {
            id: frame

            width: Math.max(grid.implicitWidth + 2, root.width)
            height: grid.implicitHeight + 2
            radius: Theme.radiusSmall
            color: Theme.transparent
            border.color: VeltoColors.line
            clip: true

            GridLayout {
                id: grid

                x: 1
                y: 1
                width: frame.width - 2
                columns: root.table.columns
                rowSpacing: 0
                columnSpacing: 0

                Repeater {
                    model: (root.table.rows.length + 1) * root.table.columns

                    delegate: Rectangle {
                        id: cell

                        required property int index
                        readonly property int row: Math.floor(cell.index / root.table.columns)
                        readonly property int column: cell.index % root.table.columns
                        readonly property bool head: cell.row === 0

                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.maximumWidth: 280
                        implicitWidth: Math.min(280, cellText.implicitWidth + 2 * Theme.spaceM)
                        implicitHeight: cellText.implicitHeight + 2 * Theme.spaceS
                        color: cell.head ? VeltoColors.paper2 : Theme.transparent

                        AsmMarkdownText {
                            id: cellText

                            x: Theme.spaceM
                            y: Theme.spaceS
                            width: cell.width - 2 * Theme.spaceM
                            html: cell.head ? root.table.header[cell.column] : root.table.rows[cell.row - 1][cell.column]
                            selectable: root.selectable
                            spacing: 1.4
                            horizontalAlignment: root.alignOf(cell.column)
                            font: Qt.font({ family: Theme.bodyLarge.family, pixelSize: root.fontSize, weight: cell.head ? Font.Bold : Font.Normal })
                            color: VeltoColors.text
                            onLinkTapped: target => root.linkTapped(target)
                        }
                        Rectangle {
                            visible: cell.row < root.table.rows.length
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: Theme.sizeHairline
                            color: VeltoColors.lineSoft
                        }
                        Rectangle {
                            visible: cell.column < root.table.columns - 1
                            anchors.right: parent.right
                            width: Theme.sizeHairline
                            height: parent.height
                            color: VeltoColors.lineSoft
                        }
                    }
                }
            }
        }
    }
}
