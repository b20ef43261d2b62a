import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The question list: counts, the colour legend, one numbered cell per question (answered,
// flagged, on screen) and "Kumpulkan jawaban".
VeltoSheet {
    id: sheet

    required property var runner
    property var cells: []
    property var figures: ({})

    signal picked(int index)
    signal submitAsked

    function show() {
        sheet.cells = sheet.runner.cells();
        sheet.figures = sheet.runner.submitFigures();
        sheet.open();
    }

    objectName: "navigatorSheet"
    parent: Overlay.overlay
    title: "Daftar soal"
    openFraction: 0.62
    minFraction: 0.4
    maxFraction: 0.92
    onFinished: value => {
        if (value === "submit")
            sheet.submitAsked();
        else if (typeof value === "number")
            sheet.picked(value);
    }

    ColumnLayout {
        x: Theme.spaceL
        width: sheet.width - 2 * Theme.spaceL
        height: sheet.bodyHeight
        spacing: Theme.spaceM

        Label {
            objectName: "navigatorLine"
            Layout.fillWidth: true
            text: sheet.figures.navigatorLine ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.muted
        }
        // 14 between the entries, 6 between the lines they wrap onto.
        Flow {
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: [["Terjawab", VeltoColors.ink, VeltoColors.ink, 1], ["Belum", VeltoColors.surface, VeltoColors.line, 1], ["Ditandai", VeltoColors.warnSoft, VeltoColors.warn, 1], ["Sedang dibuka", VeltoColors.surface, AsmStyle.accent, 2]]

                Row {
                    required property var modelData

                    spacing: Theme.spaceXsS

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        radius: 4
                        color: modelData[1]
                        border.color: modelData[2]
                        border.width: modelData[3]
                    }
                    Label {
                        text: modelData[0]
                        textFormat: Text.PlainText
                        font: Theme.sans(12, Font.Normal, 0)
                        color: VeltoColors.muted
                    }
                    Item {
                        width: 14 - 6 - parent.spacing
                        height: 1
                    }
                }
            }
        }
        GridView {
            id: grid

            readonly property int columns: Math.max(1, Math.floor((width + 10) / 66))

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Room inside the clip for the flag that stands over the first row's corners.
            topMargin: 8
            cellWidth: Math.min(66, width / columns)
            cellHeight: cellWidth
            model: sheet.cells
            reuseItems: true
            ScrollBar.vertical: ScrollBar {
            }

            delegate: Item {
                required property var modelData
                required property int index

                width: grid.cellWidth
                height: grid.cellHeight

                AbstractButton {
                    id: cell

                    objectName: "navigatorCell"
                    anchors.fill: parent
                    anchors.rightMargin: 10
                    anchors.bottomMargin: 10
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.checked: modelData.current
                    Accessible.selected: modelData.current
                    onClicked: sheet.closeWith(index)
                    Keys.onReturnPressed: event => UiKit.pressFromKeys(cell, event)
                    Keys.onEnterPressed: event => UiKit.pressFromKeys(cell, event)

                    background: Rectangle {
                        radius: 12
                        color: modelData.answered ? VeltoColors.ink : (modelData.flagged ? VeltoColors.warnSoft : VeltoColors.surface)
                        border.width: modelData.current ? 2.4 : 1
                        border.color: modelData.current ? AsmStyle.accent : (modelData.flagged ? VeltoColors.warn : (modelData.answered ? VeltoColors.ink : VeltoColors.line))
                    }
                    contentItem: Label {
                        text: modelData.number
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.sans(14, Font.ExtraBold, 0)
                        color: modelData.answered ? AsmStyle.lightInk : VeltoColors.text
                    }
                }
                KitIcon {
                    visible: modelData.flagged
                    x: cell.width - width / 2
                    y: -height / 3
                    glyph: "flag"
                    size: 15
                    tone: VeltoColors.warn
                }
            }
        }
        KitButton {
            objectName: "navigatorSubmit"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            glyph: "send"
            text: "Kumpulkan jawaban"
            fill: Theme.accent
            ink: AsmStyle.white
            onClicked: sheet.closeWith("submit")
        }
    }
}
