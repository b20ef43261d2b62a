pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// One question of the summary: bars for choices, a distribution for scales, bars per grid row,
// the file count, or the texts with their averages.
SoftCard {
    id: root

    required property var card

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            spacing: Theme.spaceS

            KitIcon {
                glyph: root.card.icon
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: root.card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleSmall
                color: VeltoColors.text
            }
        }
        Label {
            Layout.leftMargin: Theme.spaceXl + Theme.spaceXxs
            text: root.card.answered
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Repeater {
            model: root.card.body === "options" ? root.card.bars : []

            SummaryBar {
                required property var modelData

                Layout.fillWidth: true
                bar: modelData
            }
        }
        Label {
            visible: root.card.body === "options" && (root.card.others ?? []).length > 0
            text: "Jawaban \"Lainnya\""
            font: Theme.labelLarge
            color: VeltoColors.text
        }
        Repeater {
            model: root.card.body === "options" ? root.card.others : []

            RowLayout {
                required property var modelData

                Layout.fillWidth: true

                Label {
                    Layout.fillWidth: true
                    text: parent.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                Pill {
                    text: parent.modelData.count
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.card.body === "distribution"
            spacing: Theme.spaceSM

            RowLayout {
                spacing: Theme.spaceS

                Label {
                    text: root.card.average ?? ""
                    textFormat: Text.PlainText
                    font: Theme.headlineMedium
                    color: VeltoColors.text
                }
                Label {
                    text: root.card.averageLabel ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            // Equal columns, bottoms aligned, 3 apart on either side; each bar's height is the
            // state's.
            RowLayout {
                objectName: "distributionRow"
                Layout.fillWidth: true
                Layout.preferredHeight: 110
                spacing: 0

                Repeater {
                    model: root.card.body === "distribution" ? root.card.columns : []

                    ColumnLayout {
                        required property var modelData

                        objectName: "distributionColumn"
                        Layout.fillWidth: true
                        // The same share of the row for every column, whatever its labels.
                        Layout.preferredWidth: 1
                        Layout.leftMargin: 3
                        Layout.rightMargin: 3
                        Layout.alignment: Qt.AlignBottom
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: String(parent.modelData.count)
                            textFormat: Text.PlainText
                            font: Theme.sans(11.5, Font.Bold, 0)
                            color: VeltoColors.text
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: parent.modelData.height
                            radius: 5
                            color: VeltoColors.kraft
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: parent.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.sans(11.5, Font.Normal, 0)
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
        Repeater {
            model: root.card.body === "matrix" ? root.card.rows : []

            ColumnLayout {
                id: gridRow

                required property var modelData

                Layout.fillWidth: true

                Label {
                    text: gridRow.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: VeltoColors.text
                }
                Repeater {
                    model: gridRow.modelData.bars

                    SummaryBar {
                        required property var modelData

                        Layout.fillWidth: true
                        bar: modelData
                        tone: VeltoColors.info
                    }
                }
            }
        }
        RowLayout {
            visible: root.card.body === "files"

            KitIcon {
                glyph: "attach_file"
                tone: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: root.card.filesText ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: root.card.body === "texts"
            spacing: Theme.spaceXs

            Repeater {
                model: root.card.body === "texts" ? root.card.pills : []

                Pill {
                    required property string modelData

                    text: modelData
                }
            }
        }
        Label {
            objectName: "topHeading"
            visible: root.card.body === "texts" && (root.card.top ?? []).length > 0
            text: "Jawaban terbanyak"
            font: Theme.labelLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Repeater {
            model: root.card.body === "texts" ? (root.card.top ?? []) : []

            RowLayout {
                id: topRow

                required property var modelData

                objectName: "topAnswer"
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Label {
                    Layout.fillWidth: true
                    text: topRow.modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                Pill {
                    text: topRow.modelData.count
                }
            }
        }
        Repeater {
            model: root.card.body === "texts" ? root.card.recent : []

            Rectangle {
                required property string modelData

                objectName: "recentAnswer"
                Layout.fillWidth: true
                implicitHeight: recentText.implicitHeight + 2 * Theme.spaceS
                radius: Theme.radiusControl
                color: VeltoColors.paper2

                Label {
                    id: recentText

                    x: Theme.spaceM
                    y: Theme.spaceS
                    width: parent.width - 2 * Theme.spaceM
                    text: parent.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
            }
        }
        Label {
            visible: text !== ""
            text: root.card.more ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
}
