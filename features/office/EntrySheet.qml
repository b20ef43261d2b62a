pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Office
import Velto.Widgets

// Logs a new time entry or changes or deletes one. finished(true) after a save or a delete.
VeltoSheet {
    id: root

    signal toast(string message, bool bad)

    // Opens for {days, entry, date, projectId, projectName, taskId, taskTitle}.
    function openFor(request: var) {
        entry.start(request);
        description.text = entry.description;
        root.open();
    }

    // The heading is drawn below with the delete button beside it.
    title: ""

    EntrySheetState {
        id: entry

        objectName: "entrySheetState"
        onToast: (message, bad) => root.toast(message, bad)
        onDone: root.closeWith(true)
    }
    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceL

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                objectName: "entrySheetTitle"
                Layout.fillWidth: true
                text: entry.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleLarge
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
                Accessible.name: entry.title
            }
            KitToolButton {
                objectName: "deleteEntry"
                visible: entry.existing
                ToolTip.text: "Hapus entri"
                ToolTip.visible: hovered
                Accessible.name: ToolTip.text
                onClicked: confirmDelete.open()

                contentItem: KitIcon {
                    glyph: "delete"
                    tone: VeltoColors.bad
                }
            }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: dayRow.implicitHeight
            contentWidth: dayRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: dayRow

                spacing: Theme.spaceS

                Repeater {
                    model: entry.dayChips

                    delegate: ItemDelegate {
                        id: chip

                        required property var modelData

                        objectName: "dayChip_" + chip.modelData.key
                        width: Theme.sizeTap + Theme.spaceS
                        height: Theme.sizeTap + Theme.spaceL
                        enabled: chip.modelData.enabled
                        checkable: false
                        Accessible.role: Accessible.Button
                        Accessible.name: chip.modelData.label
                        Accessible.checked: chip.modelData.selected
                        onClicked: entry.chooseDay(chip.modelData.key)

                        background: Rectangle {
                            radius: Theme.radiusControl
                            color: chip.modelData.selected ? VeltoColors.ink : chip.modelData.enabled ? VeltoColors.paper2 : VeltoColors.paper
                            border.width: chip.visualFocus ? Theme.sizeFocusRing : 0
                            border.color: Theme.focusRing
                        }
                        contentItem: Column {
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: chip.modelData.weekday
                                textFormat: Text.PlainText
                                font: Theme.captionRegular
                                color: chip.modelData.selected ? Theme.lightInk : VeltoColors.muted
                            }
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: chip.modelData.day
                                textFormat: Text.PlainText
                                font: Theme.titleMedium
                                color: chip.modelData.selected ? Theme.lightInk : chip.modelData.enabled ? VeltoColors.text : VeltoColors.faint
                            }
                        }
                    }
                }
            }
        }
        SoftCard {
            Layout.fillWidth: true

            MenuRow {
                objectName: "entryProject"
                width: parent.width
                glyph: "folder"
                title: entry.projectTitle
                subtitle: entry.projectSubtitle
                tappable: true
                last: true
                onActivated: picker.start(entry.projectId)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            RoundIconButton {
                objectName: "minus15"
                glyph: "remove"
                Accessible.name: "Kurangi 15 menit"
                onClicked: entry.step(-15)
            }
            Column {
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: entry.durationLabel + ", " + entry.hoursLabel

                Label {
                    objectName: "entryDuration"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: entry.durationLabel
                    textFormat: Text.PlainText
                    font: Theme.headlineMedium
                    color: VeltoColors.text
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: entry.hoursLabel
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            RoundIconButton {
                objectName: "plus15"
                glyph: "add"
                Accessible.name: "Tambah 15 menit"
                onClicked: entry.step(15)
            }
        }
        Flow {
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            spacing: Theme.spaceS

            Repeater {
                model: entry.presets

                delegate: ItemDelegate {
                    id: preset

                    required property var modelData

                    objectName: "preset_" + preset.modelData.minutes
                    Accessible.name: preset.modelData.label
                    Accessible.checked: preset.modelData.selected
                    onClicked: entry.minutes = preset.modelData.minutes

                    background: Rectangle {
                        implicitHeight: Theme.sizeChip
                        radius: Theme.radiusPill
                        color: preset.modelData.selected ? VeltoColors.ink : VeltoColors.paper2
                        border.width: preset.visualFocus ? Theme.sizeFocusRing : 0
                        border.color: Theme.focusRing
                    }
                    contentItem: Label {
                        text: preset.modelData.label
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.chip
                        color: preset.modelData.selected ? Theme.lightInk : VeltoColors.text
                    }
                }
            }
        }
        KitTextArea {
            id: description

            objectName: "entryDescription"
            Layout.fillWidth: true
            label: "Apa yang dikerjakan?"
            hint: "mis. Revisi gambar kerja lantai 2"
            lines: 2
            textFormat: TextEdit.PlainText
            onTextChanged: entry.description = description.text
        }
        RowLayout {
            Layout.fillWidth: true

            Column {
                Layout.fillWidth: true

                Label {
                    text: "Dapat ditagihkan ke klien"
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    text: "Matikan untuk pekerjaan internal"
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitSwitch {
                objectName: "entryBillable"
                checked: entry.billable
                Accessible.name: "Dapat ditagihkan ke klien"
                onToggled: entry.billable = checked
            }
        }
        AccentButton {
            objectName: "entrySave"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            text: entry.saving ? "Menyimpan…" : "Simpan"
            glyph: Theme.iconCheck
            busy: entry.saving
            enabled: !entry.saving
            onClicked: entry.save()
        }
    }
    ProjectTaskPickerSheets {
        id: picker

        onPicked: result => entry.setProject(result)
        onFailed: message => root.toast(message, true)
    }
    ConfirmDialog {
        id: confirmDelete

        parent: Overlay.overlay
        title: "Hapus entri?"
        message: entry.deleteQuestion
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                entry.remove();
        }
    }
}
