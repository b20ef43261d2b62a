pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// A pipe table of an AI answer: a bold header row on paper2, cells at most 220 wide that wrap,
// inside a rounded frame as wide as the table, scrolling sideways when wider than the answer.
Item {
    id: root

    required property var header
    required property var rows

    signal linkActivated(string link)

    objectName: "aiMarkdownTable"
    implicitHeight: grid.implicitHeight + 2

    // The sideways scroll bar is made only for a table wider than the answer: a stored thread
    // shows many small tables at once, and each bar is a good part of a table's making.
    readonly property bool wide: flick.width > 0 && grid.implicitWidth > flick.width + 0.5
    function ensureBar() {
        if (root.wide && !flick.ScrollBar.horizontal)
            flick.ScrollBar.horizontal = bar.createObject(flick);
    }
    onWideChanged: root.ensureBar()
    Component.onCompleted: root.ensureBar()

    // The rows, header first; a table that grows makes only its new rows.
    AiStableValues {
        id: rowList

        values: [root.header].concat(root.rows).map((cells, r) => ({
                    "cells": cells,
                    "head": r === 0
                }))
    }
    // Every cell of a column is as wide as the column's widest text (at most 220).
    AiTableMetrics {
        id: metrics

        header: root.header
        rows: root.rows
        font: Qt.font({
            "family": Theme.bodyMedium.family,
            "pixelSize": Theme.bodyMedium.pixelSize - 1.5
        })
        padding: Theme.spaceS
    }
    Component {
        id: bar

        ScrollBar {
            objectName: "aiTableScrollBar"
        }
    }
    Rectangle {
        id: frame

        width: Math.min(root.width, grid.implicitWidth + 2)
        height: root.height
        radius: Theme.radiusNote
        color: Theme.transparent
        border.color: VeltoColors.line
        border.width: Theme.sizeHairline
        clip: true

        Flickable {
            id: flick

            anchors.fill: parent
            anchors.margins: 1
            contentWidth: grid.implicitWidth
            contentHeight: grid.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: grid

                readonly property real rowWidth: metrics.columnWidths.reduce((sum, w) => sum + w, 0)

                Repeater {
                    model: rowList.model

                    delegate: Item {
                        id: line

                        required property var modelData
                        required property int index

                        objectName: "aiTableRow"
                        width: grid.rowWidth
                        height: cells.height

                        Rectangle {
                            anchors.fill: parent
                            visible: line.modelData.head
                            color: VeltoColors.paper2
                        }
                        Row {
                            id: cells

                            Repeater {
                                model: line.modelData.cells

                                delegate: Item {
                                    id: cell

                                    required property string modelData
                                    required property int index

                                    objectName: "aiTableCell"
                                    width: metrics.columnWidths[cell.index] ?? 0
                                    height: cellText.implicitHeight

                                    Text {
                                        id: cellText

                                        width: parent.width
                                        padding: Theme.spaceS
                                        text: cell.modelData
                                        // A cell without markup (no tag, no entity) is plain
                                        // text: a rich text's document costs several times
                                        // more to make, and a big table has many cells.
                                        textFormat: cell.modelData.indexOf("<") < 0 && cell.modelData.indexOf("&") < 0 ? Text.PlainText : Text.RichText
                                        // As in a text block: no search for a base address.
                                        baseUrl: "about:blank"
                                        wrapMode: Text.Wrap
                                        color: VeltoColors.text
                                        // The very font the columns were measured in.
                                        font.family: metrics.font.family
                                        font.pixelSize: metrics.font.pixelSize
                                        font.weight: line.modelData.head ? Font.Bold : Font.Normal
                                        lineHeight: 1.35
                                        onLinkActivated: link => root.linkActivated(link)
                                    }
                                    // The inner line after every column but the last, as tall as
                                    // the row.
                                    Rectangle {
                                        visible: cell.index < metrics.columnWidths.length - 1
                                        x: parent.width - width
                                        width: Theme.sizeHairline
                                        height: cells.height
                                        color: VeltoColors.lineSoft
                                    }
                                }
                            }
                        }
                        // The inner line under every row but the last.
                        Rectangle {
                            visible: line.index < root.rows.length
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: Theme.sizeHairline
                            color: VeltoColors.lineSoft
                        }
                    }
                }
            }
        }
    }
}
