pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The hours of a week by project and day: a column per day (today marked) and a total column, a
// line per project and task, and the day totals (above ten hours in the error colour). A cell of
// a day that has begun can be tapped when tappable.
SoftCard {
    id: root

    // {days, rows, totals, total, empty}
    required property var grid
    property bool tappable: false
    readonly property real nameWidth: Theme.sizeLabelColumn
    // The day and total columns share the card's width beyond the names; never narrower than a
    // tap target (a narrow window scrolls the table sideways).
    readonly property int columnCount: (root.grid.days ?? []).length + 1
    readonly property real cellWidth: Math.max(Theme.sizeTap, Math.floor((root.availableWidth - root.nameWidth) / root.columnCount))
    // The totals: extra bold with figures that line up.
    readonly property font boldFigure: Theme.tabular(Theme.sans(14, Font.ExtraBold, 0))

    // The cell of row (index) and day (index) was tapped.
    signal cellTapped(int row, int day)

    innerPadding: Theme.spaceM

    Column {
        width: parent.width

        Flickable {
            width: parent.width
            height: table.implicitHeight + (weekScroll.policy === ScrollBar.AlwaysOn ? weekScroll.height : 0)
            contentWidth: table.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // A mouse has no sideways drag: a table wider than the card shows its scroll bar,
            // which also tells that more days lie behind the edge.
            ScrollBar.horizontal: ScrollBar {
                id: weekScroll

                objectName: "weekGridScroll"
                policy: table.implicitWidth > root.availableWidth + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                topPadding: Theme.spaceS
                bottomPadding: 0
                // A thin rounded thumb in the line colour, not the style's wide grey bar.
                background: Item {}
                contentItem: Rectangle {
                    implicitHeight: Theme.spaceXs
                    radius: height / 2
                    color: weekScroll.pressed || weekScroll.hovered ? VeltoColors.muted : VeltoColors.line
                }
            }

            Column {
                id: table

                spacing: Theme.spaceXs

                Row {
                    objectName: "weekGridHead"

                    Label {
                        width: root.nameWidth
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Projek"
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                    Repeater {
                        model: root.grid.days ?? []

                        delegate: Rectangle {
                            id: head

                            required property var modelData

                            width: root.cellWidth
                            height: Math.max(Theme.sizeTap, headText.implicitHeight)
                            radius: Theme.radiusSmall
                            // Today's column stands out on the tab colours.
                            color: head.modelData.today ? VeltoColors.tabSoft : Theme.transparent

                            Column {
                                id: headText

                                anchors.centerIn: parent
                                width: parent.width

                                Label {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: head.modelData.weekday
                                    textFormat: Text.PlainText
                                    font: Theme.captionRegular
                                    color: head.modelData.today ? VeltoColors.tabDark : VeltoColors.muted
                                }
                                Label {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: head.modelData.day
                                    textFormat: Text.PlainText
                                    font: Theme.labelLarge
                                    color: head.modelData.today ? VeltoColors.tabDark : VeltoColors.text
                                }
                            }
                        }
                    }
                    Label {
                        width: root.cellWidth
                        anchors.bottom: parent.bottom
                        horizontalAlignment: Text.AlignHCenter
                        text: "Total"
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                }
                Rectangle {
                    width: table.width
                    height: Theme.sizeHairline
                    color: VeltoColors.lineSoft
                }
                Label {
                    objectName: "weekGridEmpty"
                    visible: root.grid.empty ?? true
                    width: root.nameWidth + root.cellWidth * root.columnCount
                    topPadding: Theme.spaceS
                    bottomPadding: Theme.spaceS
                    text: "Belum ada jam tercatat minggu ini."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Repeater {
                    model: root.grid.rows ?? []

                    delegate: Row {
                        id: line

                        required property var modelData
                        required property int index

                        Column {
                            width: root.nameWidth
                            anchors.verticalCenter: parent.verticalCenter

                            Label {
                                width: parent.width - Theme.spaceS
                                text: line.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.labelLarge
                                color: VeltoColors.text
                            }
                            Label {
                                visible: text.length > 0
                                width: parent.width - Theme.spaceS
                                text: line.modelData.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                        }
                        Repeater {
                            model: line.modelData.cells

                            delegate: ItemDelegate {
                                id: cell

                                required property var modelData
                                required property int index
                                readonly property bool open: root.tappable && !(root.grid.days[cell.index].future ?? false)

                                objectName: "gridCell_" + line.index + "_" + cell.index
                                width: root.cellWidth
                                height: Theme.sizeTap
                                enabled: cell.open
                                Accessible.role: cell.open ? Accessible.Button : Accessible.StaticText
                                Accessible.name: cell.modelData.label
                                onClicked: root.cellTapped(line.index, cell.index)

                                // Busier days are shaded darker; hover and press lie over it.
                                background: Rectangle {
                                    radius: Theme.radiusSmall
                                    color: cell.modelData.shade > 0 ? VeltoColors.tint(VeltoColors.accentCenter, cell.modelData.shade) : Theme.transparent

                                    Rectangle {
                                        anchors.fill: parent
                                        radius: parent.radius
                                        color: cell.down ? Theme.pressed : cell.hovered || cell.visualFocus ? Theme.hover : Theme.transparent
                                        border.width: cell.visualFocus ? Theme.sizeFocusRing : 0
                                        border.color: Theme.focusRing
                                    }
                                }
                                contentItem: Label {
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    text: cell.modelData.text
                                    textFormat: Text.PlainText
                                    font: Theme.bodySmall
                                    color: cell.modelData.shade > 0 ? VeltoColors.text : VeltoColors.faint
                                }
                            }
                        }
                        Label {
                            width: root.cellWidth
                            height: Theme.sizeTap
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: line.modelData.total
                            textFormat: Text.PlainText
                            font: root.boldFigure
                            color: VeltoColors.text
                        }
                    }
                }
                Rectangle {
                    width: table.width
                    height: Theme.sizeHairline
                    color: VeltoColors.lineSoft
                }
                Row {
                    objectName: "weekGridDayTotals"

                    Label {
                        width: root.nameWidth
                        text: "Total harian"
                        textFormat: Text.PlainText
                        font: root.boldFigure
                        color: VeltoColors.text
                    }
                    Repeater {
                        model: root.grid.totals ?? []

                        delegate: Label {
                            id: dayTotal

                            required property var modelData

                            width: root.cellWidth
                            horizontalAlignment: Text.AlignHCenter
                            text: dayTotal.modelData.text
                            textFormat: Text.PlainText
                            font: root.boldFigure
                            color: dayTotal.modelData.over ? VeltoColors.bad : VeltoColors.text
                        }
                    }
                    Label {
                        objectName: "weekGridTotal"
                        width: root.cellWidth
                        horizontalAlignment: Text.AlignHCenter
                        text: root.grid.total ?? ""
                        textFormat: Text.PlainText
                        font: root.boldFigure
                        color: VeltoColors.tabDark
                    }
                }
            }
        }
    }
}
