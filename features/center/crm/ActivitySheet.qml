import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Crm
import Velto.Core
import Velto.Widgets

// Logs one activity with a client: its kind, what was discussed, optionally the contact who took
// part and when it happened (else now). finished carries true once saved.
VeltoSheet {
    id: root

    property ActivitySheetState sheet: null

    objectName: "activitySheet"
    onOpened: {
        note.clear();
        note.forceActiveFocus();
    }
    // Each activity gets a sheet state of its own: its save closes the sheet with true.
    onSheetChanged: {
        if (root.sheet)
            root.sheet.saved.connect(() => root.closeWith(true));
    }
    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Rectangle {
                Layout.preferredWidth: Theme.sizeRowIcon
                Layout.preferredHeight: Theme.sizeRowIcon
                radius: Theme.radiusNote
                color: VeltoColors.tint(root.sheet ? root.sheet.color : VeltoColors.muted)
                Accessible.ignored: true

                CenterIcon {
                    anchors.centerIn: parent
                    name: root.sheet ? root.sheet.icon : ""
                    tone: root.sheet ? root.sheet.color : VeltoColors.muted
                }
            }
            Label {
                objectName: "activitySheetTitle"
                Layout.fillWidth: true
                text: root.sheet ? root.sheet.title : ""
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
            }
        }
        FilterChips {
            Layout.fillWidth: true
            showAll: false
            options: root.sheet ? root.sheet.kinds : []
            value: root.sheet ? root.sheet.kind : ""
            onSelected: value => root.sheet.kind = value
        }
        Label {
            text: "Catatan *"
            textFormat: Text.PlainText
            font: Theme.fieldLabel
            color: VeltoColors.muted
        }
        FontMetrics {
            id: noteLine

            font: note.font
        }
        // Three lines tall at first, growing to six; a longer note scrolls inside.
        FieldScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(3, Math.min(6, note.lineCount)) * noteLine.lineSpacing + note.topPadding + note.bottomPadding

            TextArea {
                id: note

                objectName: "activityNote"
                placeholderText: "Apa yang dibahas / hasilnya?"
                wrapMode: TextEdit.Wrap
                Accessible.name: "Catatan aktivitas"
                onTextChanged: {
                    if (root.sheet)
                        root.sheet.note = note.text;
                }
            }
        }
        Label {
            visible: root.sheet !== null && root.sheet.error.length > 0
            Layout.fillWidth: true
            text: root.sheet ? root.sheet.error : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.errorText
            color: VeltoColors.bad
        }
        Label {
            visible: root.sheet !== null && root.sheet.contacts.length > 0
            text: "DENGAN KONTAK"
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
        }
        Flow {
            visible: root.sheet !== null && root.sheet.contacts.length > 0
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: root.sheet ? root.sheet.contacts : []

                KitChip {
                    id: contactChip

                    required property var modelData

                    text: contactChip.modelData.name
                    glyph: contactChip.modelData.primary ? "star" : ""
                    iconTone: contactChip.chosen ? contactChip.ink : VeltoColors.warn
                    chosen: contactChip.modelData.selected
                    onClicked: root.sheet.toggleContact(contactChip.modelData.id) // qmllint disable unqualified
                }
            }
        }
        Label {
            text: "Waktu"
            textFormat: Text.PlainText
            font: Theme.fieldLabel
            color: VeltoColors.muted
        }
        ItemDelegate {
            objectName: "activityTime"
            Layout.fillWidth: true
            Accessible.name: "Waktu: " + (root.sheet ? root.sheet.timeText : "")
            onClicked: datePicker.openOn(root.sheet.startDay())

            background: Rectangle {
                radius: Theme.radiusControl
                color: VeltoColors.surface
                border.width: Theme.sizeHairline
                border.color: VeltoColors.line
            }
            contentItem: RowLayout {
                spacing: Theme.spaceS

                Label {
                    Layout.fillWidth: true
                    text: root.sheet ? root.sheet.timeText : ""
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                CenterIcon {
                    visible: root.sheet !== null && !root.sheet.hasTime
                    name: "schedule"
                    tone: VeltoColors.muted
                }
                KitToolButton {
                    visible: root.sheet !== null && root.sheet.hasTime
                    contentItem: CenterIcon {
                        name: "close"
                        tone: VeltoColors.muted
                    }
                    ToolTip.text: "Pakai waktu sekarang"
                    ToolTip.visible: hovered
                    Accessible.name: "Pakai waktu sekarang"
                    onClicked: root.sheet.clearTime()
                }
            }
        }
        KitButton {
            objectName: "activitySave"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceXl
            text: "Simpan aktivitas"
            glyph: "check"
            fill: Theme.accent
            ink: Theme.textOnAccent
            busy: root.sheet !== null && root.sheet.saving
            enabled: root.sheet !== null && !root.sheet.saving
            onClicked: root.sheet.save()
        }
    }
    DatePickerDialog {
        id: datePicker

        parent: Overlay.overlay
        firstDay: root.sheet ? root.sheet.firstDay : "2015-01-01"
        lastDay: root.sheet ? root.sheet.lastDay : "2100-01-01"
        onPicked: day => {
            timePicker.day = day;
            const h = root.sheet.startHour();
            const m = root.sheet.startMinute();
            timePicker.openAt((h < 10 ? "0" : "") + h + ":" + (m < 10 ? "0" : "") + m);
        }
    }
    TimePickerDialog {
        id: timePicker

        property string day

        parent: Overlay.overlay
        onPicked: (hour, minute) => root.sheet.setTime(timePicker.day, hour, minute)
    }
}
