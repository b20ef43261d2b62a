import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// The renewal of an item: the new due date (required), the new reference and a note.
Dialog {
    id: root

    // {oldDue, reference, startDay}
    property var renewal: ({})
    property string picked
    property string dateError

    signal renewed(string day, string reference, string note)

    function ask() {
        root.picked = "";
        root.dateError = "";
        reference.text = root.renewal.reference ?? "";
        note.text = "";
        root.open();
    }

    objectName: "renewDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    title: "Perpanjang"

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXl
        bottomPadding: 0
        text: root.title
        textFormat: Text.PlainText
        font: Theme.dialogTitle
        color: VeltoColors.text
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: "Jatuh tempo lama: " + (root.renewal.oldDue ?? "—") + ". Item lama ditandai \"Diperpanjang\" dan pengingat baru dibuat."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        AbstractButton {
            id: dateField

            objectName: "renewDate"
            Layout.fillWidth: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Jatuh tempo baru *"
            onClicked: picker.open()

            contentItem: ColumnLayout {
                spacing: Theme.spaceXxs

                Label {
                    text: "Jatuh tempo baru *"
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: root.picked.length > 0 ? InsightsUi.fmtDay(root.picked) : "Pilih tanggal"
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: root.picked.length > 0 ? VeltoColors.text : VeltoColors.muted
                    }
                    KitIcon {
                        glyph: "event"
                        tone: VeltoColors.muted
                    }
                }
                Label {
                    visible: root.dateError.length > 0
                    text: root.dateError
                    textFormat: Text.PlainText
                    font: Theme.errorText
                    color: VeltoColors.bad
                }
            }
            background: Rectangle {
                radius: Theme.radiusNote
                color: VeltoColors.surface
                border.width: 1
                border.color: root.dateError.length > 0 ? VeltoColors.bad : VeltoColors.line

                FocusRing {
                    focusItem: dateField
                }
            }
        }
        KitTextField {
            id: reference

            objectName: "renewReference"
            Layout.fillWidth: true
            label: "Nomor referensi baru"
        }
        KitTextArea {
            id: note

            objectName: "renewNote"
            Layout.fillWidth: true
            Layout.minimumHeight: Theme.sizeFilledButton * 2
            label: "Catatan"
            wrapMode: TextEdit.Wrap
        }
    }
    footer: DialogFooter {
        confirmLabel: "Perpanjang"
        confirmName: "renewConfirm"
        confirmCloses: false
        onConfirmClicked: {
            if (root.picked.length === 0) {
                root.dateError = "Wajib diisi";
                return;
            }
            root.renewed(root.picked, reference.text, note.text);
            root.close();
        }
    }
    DatePickerDialog {
        id: picker

        parent: Overlay.overlay
        firstDay: "2000-01-01"
        lastDay: "2100-01-01"
        startDay: root.picked.length > 0 ? root.picked : (root.renewal.startDay ?? "")
        onPicked: day => {
            root.picked = day;
            root.dateError = "";
        }
    }
}
