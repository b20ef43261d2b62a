// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// The form of one holiday: a new company holiday, or a change to a listed one (which becomes the
// administrator's own and is no longer updated automatically).
VeltoSheet {
    id: root

    required property HolidayAdminState admin
    property string holidayId
    property var form: ({})
    property string day
    property string type: "perusahaan"
    property bool hide: false

    function edit(id: string) {
        root.holidayId = id;
        root.form = root.admin.form(id);
        root.day = root.form.day;
        root.type = root.form.type;
        root.hide = root.form.hidden;
        nameField.text = root.form.name;
        root.open();
    }

    objectName: "holidayForm"
    title: root.form.title ?? ""

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        InfoLine {
            visible: root.form.overrideLine === true
            Layout.fillWidth: true
            glyph: "lock"
            text: "Perubahan menjadi override admin dan tidak akan ditimpa pembaruan otomatis."
        }
        Label {
            text: "Nama"
            textFormat: Text.PlainText
            font: Theme.floatingLabel
            color: VeltoColors.muted
            Accessible.ignored: true
        }
        TextField {
            id: nameField

            objectName: "holidayName"
            Layout.fillWidth: true
            Accessible.name: "Nama"
        }
        KitButton {
            objectName: "holidayDay"
            Layout.fillWidth: true
            glyph: "event"
            text: HolidayAdminState.longDay(root.day)
            onClicked: picker.openOn(root.form.pickerDay ?? root.day)
        }
        Label {
            text: "Jenis"
            textFormat: Text.PlainText
            font: Theme.floatingLabel
            color: VeltoColors.muted
            Accessible.ignored: true
        }
        KitComboBox {
            objectName: "holidayType"
            Layout.fillWidth: true
            Accessible.name: "Jenis"
            textRole: "label"
            valueRole: "key"
            model: [
                {
                    "key": "libur_nasional",
                    "label": "Libur nasional"
                },
                {
                    "key": "cuti_bersama",
                    "label": "Cuti bersama"
                },
                {
                    "key": "perusahaan",
                    "label": "Libur perusahaan"
                }
            ]
            currentIndex: Math.max(0, indexOfValue(root.type))
            onActivated: index => {
                const key = valueAt(index);
                if (key)
                    root.type = key;
            }
        }
        KitSwitch {
            visible: root.form.editing === true
            Layout.fillWidth: true
            text: "Sembunyikan"
            subtitle: "Tidak dihitung libur (mis. kantor tetap buka saat cuti bersama)"
            checked: root.hide
            onToggled: root.hide = checked
        }
        AccentButton {
            objectName: "holidaySave"
            Layout.fillWidth: true
            text: "Simpan"
            onClicked: {
                if (root.admin.save(root.holidayId, nameField.text, root.day, root.type, root.hide))
                    root.close();
            }
        }
        TextLinkButton {
            visible: root.form.canDelete === true
            Layout.alignment: Qt.AlignHCenter
            ink: VeltoColors.bad
            text: "Hapus libur perusahaan"
            onClicked: {
                root.close();
                root.admin.removeHoliday(root.holidayId);
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceL
        }
    }
    DatePickerDialog {
        id: picker

        parent: Overlay.overlay
        firstDay: "2020-01-01"
        lastDay: "2100-01-01"
        onPicked: day => root.day = day
    }
}
