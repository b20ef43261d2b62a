import QtQuick
import Velto.Widgets
import QtQuick.Controls
import Velto.Core
import Velto.Studio

// qmllint disable

// "Bingkai": the frame's style, colour and thickness with a live preview.
StudioToolScaffold {
    id: root

    required property var studio
    readonly property FrameToolState tool: frame

    signal finished(bool applied)

    objectName: "frameTool"
    title: "Bingkai"
    onCancelRequested: root.finished(false)
    onApplyRequested: frame.apply()
    Component.onCompleted: root.studio.startFrame(frame)

    FrameToolState {
        id: frame

        onClosed: applied => root.finished(applied)
    }
    StudioCanvas {
        objectName: "framePreview"
        anchors.fill: parent
        anchors.margins: 16
        source: frame
    }
    StudioWait {
        anchors.centerIn: parent
        running: frame.loading
    }
    panel: [
        Rectangle {
            width: root.width
            height: frameColumn.implicitHeight + 12
            color: root.surface

            Column {
                id: frameColumn

                width: parent.width
                y: 6
                spacing: 4

                Label {
                    width: parent.width
                    height: 96
                    visible: frame.none
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    text: "Bingkai dipasang di sekeliling hasil akhir, termasuk stiker & teks."
                    color: root.inkSoft
                }
                StudioColorRow {
                    objectName: "frameColors"
                    width: parent.width
                    visible: !frame.none
                    colors: frame.palette
                    selected: frame.color
                    onPicked: c => frame.pickColor(c)
                }
                StudioSlider {
                    width: parent.width
                    visible: !frame.none
                    label: "Tebal"
                    value: frame.thickness
                    onMoved: v => frame.setThickness(v)
                }
                ListView {
                    id: styleRow

                    objectName: "frameStyles"
                    // Its place in the tree cuts what it scrolled out of sight.
                    Accessible.role: Accessible.List
                    Accessible.name: "Gaya bingkai"
                    width: parent.width
                    height: 92
                    orientation: ListView.Horizontal
                    leftMargin: 12
                    rightMargin: 12
                    spacing: 10
                    model: frame.styles

                    StudioWheelRow {
                        list: styleRow
                    }
                    delegate: AbstractButton {
                        id: styleTile

                        required property var modelData
                        required property int index
                        // The style in use reads as the chosen tile of its row.
                        readonly property bool chosen: frame.style === styleTile.modelData.key

                        width: 60
                        height: 88
                        objectName: "frameStyle-" + styleTile.modelData.key
                        Accessible.role: Accessible.Button
                        Accessible.name: "Bingkai " + styleTile.modelData.label
                        Accessible.checkable: true
                        Accessible.checked: styleTile.chosen
                        Accessible.selected: styleTile.chosen
                        onClicked: frame.pickStyle(styleTile.modelData.key)
                        background: Rectangle {
                            radius: 14
                            color: Theme.transparent
                            // Reached with Tab: the ring says where the keys act.
                            border.width: styleTile.visualFocus ? Theme.sizeFocusRing : 0
                            border.color: Theme.focusRing
                        }
                        contentItem: Column {
                            spacing: 4

                            Rectangle {
                                width: 60
                                height: 60
                                radius: 12
                                color: Theme.studioSelected
                                border.width: 2.5
                                border.color: frame.style === styleTile.modelData.key ? Theme.studioAccent : "transparent"

                                StudioCanvas {
                                    anchors.fill: parent
                                    anchors.margins: 6
                                    source: frame
                                    variant: styleTile.index
                                }
                            }
                            Label {
                                width: 60
                                horizontalAlignment: Text.AlignHCenter
                                text: styleTile.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.studioTool
                                color: frame.style === styleTile.modelData.key ? Theme.studioWhite : root.inkSoft
                            }
                        }
                    }
                }
            }
        }
    ]
}
