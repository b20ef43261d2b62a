import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The calendar tab: a Monday-first month grid with a dot per event, then the chosen day's events
// or the whole month's.
Column {
    id: root

    required property EventCalendarState calendar
    readonly property color purple: EventTones.purple(VeltoColors.isDark)

    signal openEvent(string id)

    spacing: Theme.spaceM

    SoftCard {
        width: parent.width
        innerPadding: Theme.spaceM

        Column {
            width: parent.width
            spacing: Theme.spaceS

            RowLayout {
                width: parent.width

                RoundIconButton {
                    objectName: "calendarPrevious"
                    glyph: "chevron_left"
                    tooltip: "Bulan sebelumnya"
                    fill: Theme.transparent
                    onClicked: root.calendar.shift(-1)
                }
                Label {
                    objectName: "calendarMonth"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.calendar.monthTitle
                    textFormat: Text.PlainText
                    font: Theme.titleMedium
                    color: VeltoColors.text
                }
                RoundIconButton {
                    objectName: "calendarNext"
                    glyph: "chevron_right"
                    tooltip: "Bulan berikutnya"
                    fill: Theme.transparent
                    onClicked: root.calendar.shift(1)
                }
            }
            Row {
                width: parent.width

                Repeater {
                    model: ["Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"]

                    Label {
                        required property string modelData

                        width: parent.width / 7
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.ink3
                    }
                }
            }
            Repeater {
                model: root.calendar.weeks

                Row {
                    id: week

                    required property var modelData

                    width: parent.width

                    Repeater {
                        model: week.modelData

                        Item {
                            id: cell

                            required property var modelData
                            readonly property bool isDay: cell.modelData.day > 0

                            width: week.width / 7
                            height: 44

                            // A button: a day is reached with Tab and chosen with Space or
                            // Enter as well as with the pointer.
                            AbstractButton {
                                id: dayButton

                                objectName: cell.isDay ? "day_" + cell.modelData.key : ""
                                anchors.fill: parent
                                anchors.margins: 2
                                visible: cell.isDay
                                enabled: cell.isDay
                                padding: 0
                                hoverEnabled: true

                                Accessible.role: Accessible.Button
                                Accessible.name: cell.modelData.accessible ?? ""
                                Accessible.checkable: true
                                Accessible.checked: cell.modelData.selected ?? false
                                Keys.onReturnPressed: dayButton.clicked()
                                Keys.onEnterPressed: dayButton.clicked()
                                onClicked: root.calendar.tapDay(cell.modelData.key)

                                background: Rectangle {
                                    radius: 12
                                    color: cell.modelData.selected ? VeltoColors.ink : cell.modelData.today ? VeltoColors.tabSoft : dayButton.hovered ? VeltoColors.surface2 : Theme.transparent
                                }
                                contentItem: Item {
                                    Column {
                                        anchors.centerIn: parent
                                        spacing: 2

                                        Label {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: cell.isDay ? cell.modelData.day : ""
                                            textFormat: Text.PlainText
                                            font.family: Theme.bodyMedium.family
                                            font.pixelSize: Theme.bodyMedium.pixelSize
                                            font.weight: cell.modelData.count > 0 || cell.modelData.today ? Font.ExtraBold : Font.Medium
                                            color: cell.modelData.selected ? Theme.textOnDark : cell.modelData.today ? VeltoColors.tabDark : VeltoColors.text
                                        }
                                        Row {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            spacing: 2

                                            Repeater {
                                                model: cell.modelData.dots ?? []

                                                Rectangle {
                                                    required property string modelData

                                                    width: 5
                                                    height: 5
                                                    radius: 2.5
                                                    color: modelData === "faint" ? VeltoColors.faint : modelData === "purple" ? root.purple : modelData === "kraft" ? VeltoColors.kraft : Theme.accent
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    ErrorNote {
        width: parent.width
        visible: root.calendar.error.length > 0
        error: root.calendar.error
        canRetry: true
        onRetry: root.calendar.load()
    }
    SkeletonList {
        width: parent.width
        visible: !root.calendar.loaded && root.calendar.error.length === 0
        rowCount: 2
    }
    Label {
        objectName: "calendarHeading"
        width: parent.width
        visible: root.calendar.loaded
        text: root.calendar.heading
        textFormat: Text.PlainText
        font: Theme.titleSmall
        color: VeltoColors.text
        Accessible.role: Accessible.Heading
    }
    EmptyNote {
        width: parent.width
        visible: root.calendar.loaded && root.calendar.cards.length === 0
        glyph: "event_busy"
        title: "Tidak ada acara"
        message: "Belum ada acara pada tanggal ini."
    }
    Repeater {
        model: root.calendar.loaded ? root.calendar.cards : []

        EventCard {
            required property var modelData

            width: root.width
            card: modelData
            onTapped: root.openEvent(modelData.id)
        }
    }
}
