import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The middle of the storage dashboard: the split by kind, the traffic of the last days, the
// storage locations and the newest files; each section only when the service sent its list.
ColumnLayout {
    id: root

    required property DriveOverviewScreenState overview
    readonly property int weightSum: root.overview.categories.reduce((sum, c) => sum + c.weight, 0)

    signal openFile(var file)

    spacing: Theme.spaceL

    SectionHeader {
        visible: root.overview.categories.length > 0
        Layout.fillWidth: true
        title: "Jenis file"
    }
    SoftCard {
        visible: root.overview.categories.length > 0
        Layout.fillWidth: true
        innerPadding: Theme.spaceL
        implicitHeight: kinds.implicitHeight + 2 * Theme.spaceL

        Column {
            id: kinds

            width: parent.width
            spacing: Theme.spaceS

            Item {
                width: parent.width
                height: 12

                Row {
                    id: stack

                    anchors.fill: parent
                    clip: true

                    Repeater {
                        model: root.overview.categories

                        Rectangle {
                            required property var modelData

                            visible: modelData.weight > 0
                            width: root.weightSum > 0 ? stack.width * modelData.weight / root.weightSum : 0
                            height: 12
                            color: modelData.color
                        }
                    }
                }
                Rectangle {
                    // The rounded ends of the bar.
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.transparent
                    border.width: 3
                    border.color: VeltoColors.surface
                    anchors.margins: -2
                }
            }
            Repeater {
                model: root.overview.categories

                RowLayout {
                    required property var modelData

                    objectName: "overviewKind_" + modelData.label
                    width: kinds.width
                    spacing: Theme.spaceS

                    Rectangle {
                        Layout.preferredWidth: 10
                        Layout.preferredHeight: 10
                        radius: 5
                        color: modelData.color
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                    Label {
                        text: modelData.detail
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
    SectionHeader {
        visible: root.overview.traffic.length > 0
        Layout.fillWidth: true
        title: "Lalu lintas 14 hari"
    }
    SoftCard {
        visible: root.overview.traffic.length > 0
        Layout.fillWidth: true
        innerPadding: Theme.spaceL
        implicitHeight: 120 + 2 * Theme.spaceL

        Row {
            id: chart

            width: parent.width
            height: 120

            Repeater {
                model: root.overview.traffic

                Item {
                    id: day

                    required property var modelData

                    width: chart.width / Math.max(1, root.overview.traffic.length)
                    height: chart.height
                    ToolTip.visible: dayHover.hovered
                    ToolTip.text: day.modelData.tip

                    HoverHandler {
                        id: dayHover
                    }
                    Rectangle {
                        x: 2.5
                        width: parent.width - 5
                        height: day.modelData.height
                        anchors.bottom: dayLabel.top
                        anchors.bottomMargin: Theme.spaceXxs
                        radius: 4
                        color: Qt.alpha(VeltoColors.text, 0.75)
                    }
                    Label {
                        id: dayLabel

                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: day.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.navLabel
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
    SectionHeader {
        visible: root.overview.providers.length > 0
        Layout.fillWidth: true
        title: "Lokasi penyimpanan"
    }
    SoftCard {
        visible: root.overview.providers.length > 0
        Layout.fillWidth: true
        implicitHeight: places.implicitHeight

        Column {
            id: places

            width: parent.width

            Repeater {
                model: root.overview.providers

                MenuRow {
                    id: place

                    required property var modelData
                    required property int index

                    width: parent.width
                    glyph: "storage"
                    tone: place.modelData.color
                    title: place.modelData.title
                    subtitle: place.modelData.subtitle
                    last: place.index === root.overview.providers.length - 1
                    trailing: Label {
                        text: place.modelData.size
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
    SectionHeader {
        visible: root.overview.recent.length > 0
        Layout.fillWidth: true
        title: "Baru diunggah"
    }
    SoftCard {
        visible: root.overview.recent.length > 0
        Layout.fillWidth: true
        implicitHeight: newest.implicitHeight

        Column {
            id: newest

            width: parent.width

            Repeater {
                model: root.overview.recent

                KitItemDelegate {
                    id: file

                    required property var modelData

                    width: newest.width
                    leftPadding: Theme.spaceL
                    Accessible.name: file.modelData.name
                    onClicked: root.openFile(file.modelData.file)

                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        DriveThumb {
                            side: 40
                            source: file.modelData.thumb
                            glyph: file.modelData.glyph
                            tone: file.modelData.tone
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: file.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.listTitle
                                color: VeltoColors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: file.modelData.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                            }
                        }
                    }
                }
            }
        }
    }
}
