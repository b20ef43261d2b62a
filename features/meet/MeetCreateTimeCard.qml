pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// The time card of a new meeting: start now or schedule, the start and end rows, the length
// chips.
SoftCard {
    id: root

    required property MeetCreateScreenState form

    signal pick(bool end)

    innerPadding: Theme.spaceL

    component TimeRow: KitItemDelegate {
        id: row

        property string label
        property string glyph
        property string value
        property string badge

        Layout.fillWidth: true
        implicitHeight: Math.max(48, implicitContentHeight + 2 * Theme.spaceS)
        Accessible.name: "Ubah waktu " + row.label

        contentItem: RowLayout {
            spacing: Theme.spaceM

            KitIcon {
                glyph: row.glyph
                tone: VeltoColors.muted
            }
            Label {
                Layout.minimumWidth: 62
                text: row.label
                textFormat: Text.PlainText
                color: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: row.value
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Badge2 {
                objectName: "durationBadge"
                visible: row.badge.length > 0
                text: row.badge
            }
            KitIcon {
                visible: row.badge.length === 0
                glyph: "edit_calendar"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitButton {
                objectName: "startNowSegment"
                Layout.fillWidth: true
                text: "Mulai sekarang"
                glyph: "bolt"
                fill: root.form.startNow ? VeltoColors.tint(Theme.accent, 0.16) : Theme.transparent
                Accessible.checkable: true
                Accessible.checked: root.form.startNow
                Behavior on fill {
                    ColorAnimation {
                        duration: Motion.duration(140)
                    }
                }
                onClicked: root.form.chooseStartNow(true)
            }
            KitButton {
                objectName: "scheduleSegment"
                Layout.fillWidth: true
                text: "Jadwalkan"
                glyph: "calendar_month"
                fill: !root.form.startNow ? VeltoColors.tint(Theme.accent, 0.16) : Theme.transparent
                Accessible.checkable: true
                Accessible.checked: !root.form.startNow
                Behavior on fill {
                    ColorAnimation {
                        duration: Motion.duration(140)
                    }
                }
                onClicked: root.form.chooseStartNow(false)
            }
        }
        TimeRow {
            objectName: "startRow"
            visible: !root.form.startNow
            label: "Mulai"
            glyph: "play_arrow"
            value: root.form.startText
            onClicked: root.pick(false)
        }
        TimeRow {
            objectName: "endRow"
            label: "Selesai"
            glyph: "stop"
            value: root.form.endText
            badge: root.form.durationLabel
            onClicked: root.pick(true)
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: root.form.chips

                delegate: KitChip {
                    id: chip

                    required property var modelData

                    objectName: "chip_" + chip.modelData.minutes
                    text: chip.modelData.label
                    chosen: chip.modelData.selected
                    onClicked: root.form.chooseDuration(chip.modelData.minutes)
                }
            }
        }
    }
}
