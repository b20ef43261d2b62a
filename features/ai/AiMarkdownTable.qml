pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// A pipe table of an AI answer: a bold header row on paper2, cells at most 220 wide that wrap,
// scrolling sideways when wider than the answer.
Rectangle {
    id: root

    required property var header
    required property var rows

    signal linkActivated(string link)

    objectName: "aiMarkdownTable"
    implicitHeight: grid.implicitHeight + 2
    radius: Theme.radiusNote
    color: Theme.transparent
    border.color: VeltoColors.line
    border.width: Theme.sizeHairline
    clip: true

    // The sideways scroll bar is made only for a table wider than the answer: a stored thread
    // shows many small tables at once, and each bar is a good part of a table's making.
    readonly property bool wide: flick.width > 0 && grid.implicitWidth > flick.width + 0.5
    function ensureBar() {
        if (root.wide && !flick.ScrollBar.horizontal)
            flick.ScrollBar.horizontal = bar.createObject(flick);
    }
    onWideChanged: root.ensureBar()
    Component.onCompleted: root.ensureBar()

    // The cells, header first, row by row; a table that grows makes only its new cells.
    AiStableValues {
        id: cells

        values: [root.header].concat(root.rows).reduce((all, row, r) => all.concat(row.map(cell => ({
                                    "html": cell,
                                    "head": r === 0
                                }))), [])
    }
    Component {
        id: bar

        ScrollBar {
            objectName: "aiTableScrollBar"
        }
    }
    Flickable {
        id: flick

        anchors.fill: parent
        anchors.margins: 1
        contentWidth: grid.implicitWidth
        contentHeight: grid.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Grid {
            id: grid

            columns: root.header.length
            columnSpacing: 0
            rowSpacing: 0

            Repeater {
                model: cells.model

                delegate: Rectangle {
                    id: cell

                    required property var modelData

                    width: Math.min(220, Math.max(cellText.implicitWidth, 60))
                    height: cellText.implicitHeight
                    color: cell.modelData.head ? VeltoColors.paper2 : Theme.transparent
                    border.color: VeltoColors.lineSoft
                    border.width: Theme.sizeHairline * 0.5

                    Text {
                        id: cellText

                        width: Math.min(220, implicitWidth)
                        padding: Theme.spaceS
                        text: cell.modelData.html
                        textFormat: Text.RichText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                        font.family: Theme.bodyMedium.family
                        font.pixelSize: Theme.bodyMedium.pixelSize - 1.5
                        font.weight: cell.modelData.head ? Font.Bold : Font.Normal
                        lineHeight: 1.35
                        onLinkActivated: link => root.linkActivated(link)
                    }
                }
            }
        }
    }
}
