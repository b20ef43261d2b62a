import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Wa
import Velto.Core
import Velto.Widgets

// The list's rows are created by its Loaders, which a bound component refuses: they reach the
// tab's objects by id.
// qmllint disable unqualified

// The schedule tab: the broadcast schedules with their switch; a schedule opens its actions (run
// now, edit, delete); new ones from the add button.
Item {
    id: root

    signal toast(string message, bool bad)
    signal formRequested(FormPageState form)

    WaSchedulesTabState {
        id: schedules

        objectName: "waSchedulesState"
        onToast: (message, bad) => root.toast(message, bad)
        onFormRequested: form => root.formRequested(form)
    }
    CenterListView {
        id: list

        objectName: "waSchedulesList"
        anchors.fill: parent
        model: schedules.rows
        placeholder: schedules.placeholder
        failure: schedules.failure
        rowGap: Theme.spaceSM
        emptyGlyph: "schedule"
        emptyTitle: "Belum ada jadwal"
        emptyMessage: "Jadwal broadcast otomatis tampil di sini."
        footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
        onRefreshRequested: schedules.reload()
        onRetryRequested: schedules.reload()

        delegate: RowLayout {
            id: cell

            required property var modelData

            x: Theme.spaceL
            width: list.width - 2 * Theme.spaceL
            spacing: Theme.spaceS

            RowCard {
                objectName: "waScheduleCard"
                Layout.fillWidth: true
                tappable: true
                icon: "schedule_send"
                color: CenterUi.tone(cell.modelData.tone)
                title: cell.modelData.title
                subtitle: cell.modelData.subtitle
                meta: cell.modelData.meta
                onTapped: {
                    sheet.recordId = cell.modelData.id;
                    sheet.title = cell.modelData.title;
                    sheet.open();
                }
            }
            KitSwitch {
                id: activeSwitch

                objectName: "waScheduleSwitch"
                checked: cell.modelData.active
                Accessible.name: "Jadwal aktif"
                // The switch asks for the change and keeps showing the stored value: the
                // reload after a change the server took shows the new one, and a refused
                // change leaves it as it was.
                onToggled: {
                    const wanted = activeSwitch.checked;
                    activeSwitch.checked = Qt.binding(() => cell.modelData.active);
                    schedules.setActive(cell.modelData.id, wanted);
                }
            }
        }
    }
    // A round add button: the tab's title already says what it adds.
    RoundIconButton {
        objectName: "waScheduleAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        implicitWidth: Theme.sizeFilledButton
        implicitHeight: Theme.sizeFilledButton
        glyph: "add"
        tooltip: "Jadwal baru"
        fill: Theme.accent
        ink: Theme.textOnAccent
        onClicked: schedules.create()
    }
    ActionSheet {
        id: sheet

        property string recordId

        objectName: "waScheduleSheet"
        parent: Overlay.overlay
        rows: [
            {
                "id": "trigger",
                "label": "Jalankan sekarang",
                "icon": "play_arrow"
            },
            {
                "id": "edit",
                "label": "Ubah",
                "icon": "edit"
            },
            {
                "id": "delete",
                "label": "Hapus",
                "icon": "delete",
                "danger": true
            }
        ]
        onFinished: value => {
            if (value === "edit")
                schedules.edit(sheet.recordId);
            else if (value === "trigger") {
                runConfirm.recordId = sheet.recordId;
                runConfirm.message = "Broadcast \"" + sheet.title + "\" dikirim ke semua penerimanya.";
                runConfirm.open();
            } else if (value === "delete") {
                deleteConfirm.recordId = sheet.recordId;
                deleteConfirm.message = sheet.title;
                deleteConfirm.open();
            }
        }
    }
    ConfirmDialog {
        id: runConfirm

        property string recordId

        parent: Overlay.overlay
        title: "Jalankan sekarang?"
        confirmLabel: "Jalankan"
        onAnswered: confirmed => {
            if (confirmed)
                schedules.trigger(runConfirm.recordId);
        }
    }
    ConfirmDialog {
        id: deleteConfirm

        property string recordId

        objectName: "waScheduleDeleteConfirm"
        parent: Overlay.overlay
        title: "Hapus jadwal?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                schedules.remove(deleteConfirm.recordId);
        }
    }
}
