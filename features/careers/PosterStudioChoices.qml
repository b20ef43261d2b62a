import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The studio's template tiles, format chips and palette swatches.
ColumnLayout {
    id: root

    required property PosterStudioState studio
    readonly property int motion: Motion.reduced ? 0 : 140

    spacing: Theme.spaceS

    SectionHeader {
        Layout.fillWidth: true
        title: "Templat"
    }
    ListView {
        Layout.fillWidth: true
        implicitHeight: Theme.sizeTap * 1.8
        orientation: ListView.Horizontal
        spacing: Theme.spaceS
        clip: true
        model: root.studio.choices.templates

        delegate: Rectangle {
            id: tile

            required property var modelData
            readonly property bool chosen: root.studio.templateId === tile.modelData.id

            width: Theme.sizeLabelColumn * 1.27
            height: ListView.view.height
            radius: Theme.radiusCard
            color: tile.chosen ? VeltoColors.text : VeltoColors.surface
            border.width: tile.chosen ? 0 : 1
            border.color: VeltoColors.line
            Accessible.role: Accessible.Button
            Accessible.name: tile.modelData.name
            Accessible.checked: tile.chosen

            Behavior on color  {
                ColorAnimation {
                    duration: root.motion
                }
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Theme.spaceM
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: tile.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleMediumBold
                    color: tile.chosen ? VeltoColors.paper : VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: tile.modelData.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: tile.chosen ? VeltoColors.paper : VeltoColors.muted
                }
            }
            TapHandler {
                onTapped: root.studio.templateId = tile.modelData.id
            }
        }
    }
    Label {
        text: "Format"
        textFormat: Text.PlainText
        font: Theme.titleMediumBold
        color: VeltoColors.text
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spaceXs

        Repeater {
            model: root.studio.choices.formats

            KitChip {
                required property var modelData

                text: modelData.label
                chosen: root.studio.formatId === modelData.id
                ToolTip.visible: hovered
                ToolTip.text: modelData.hint
                onClicked: root.studio.formatId = modelData.id
            }
        }
    }
    Label {
        text: "Warna"
        textFormat: Text.PlainText
        font: Theme.titleMediumBold
        color: VeltoColors.text
    }
    Row {
        spacing: Theme.spaceM

        Repeater {
            model: root.studio.choices.palettes

            Column {
                id: swatch

                required property var modelData
                readonly property bool chosen: root.studio.paletteId === swatch.modelData.id

                spacing: Theme.spaceXxs
                Accessible.role: Accessible.RadioButton
                Accessible.name: "Warna " + swatch.modelData.name
                Accessible.checked: swatch.chosen

                Shape {
                    width: Theme.sizeTap
                    height: Theme.sizeTap
                    anchors.horizontalCenter: parent.horizontalCenter

                    ShapePath {
                        strokeWidth: swatch.chosen ? 3 : 1
                        strokeColor: swatch.chosen ? VeltoColors.text : VeltoColors.line
                        fillGradient: ConicalGradient {
                            centerX: Theme.sizeTap / 2
                            centerY: Theme.sizeTap / 2
                            GradientStop {
                                position: 0
                                color: swatch.modelData.background
                            }
                            GradientStop {
                                position: 0.34
                                color: swatch.modelData.background
                            }
                            GradientStop {
                                position: 0.66
                                color: swatch.modelData.accent
                            }
                            GradientStop {
                                position: 1
                                color: swatch.modelData.background
                            }
                        }

                        PathAngleArc {
                            centerX: Theme.sizeTap / 2
                            centerY: Theme.sizeTap / 2
                            radiusX: Theme.sizeTap / 2 - 2
                            radiusY: Theme.sizeTap / 2 - 2
                            startAngle: 0
                            sweepAngle: 360
                        }
                    }
                    TapHandler {
                        onTapped: root.studio.paletteId = swatch.modelData.id
                    }
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: swatch.modelData.name
                    textFormat: Text.PlainText
                    font: Theme.sans(11.5, swatch.chosen ? Font.Bold : Font.Normal, 0)
                    color: VeltoColors.text
                }
            }
        }
    }
}
