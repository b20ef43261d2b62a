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
    readonly property var types: [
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
            text: root.admin.longDay(root.day)
            // A day picked in this form lies inside the picker's span; the day the form opened on may not.
            onClicked: picker.openOn(root.day === root.form.day ? root.form.pickerDay : root.day)
        }
        Label {
            text: "Jenis"
            textFormat: Text.PlainText
            font: Theme.floatingLabel
            color: VeltoColors.muted
            Accessible.ignored: true
        }
        KitComboBox {
            id: typeBox

            objectName: "holidayType"
            Layout.fillWidth: true
            Accessible.name: "Jenis"
            textRole: "label"
            valueRole: "key"
            // Found in the list itself rather than through indexOfValue, which is read before the
            // model is set and not again when a form opens on the type it had: an existing
            // holiday of another type then showed the first entry. A type of its own (not one of
            // the three) shows as its own text.
            displayText: typeBox.currentIndex < 0 ? root.type : typeBox.currentText
            model: root.types
            currentIndex: root.types.findIndex(entry => entry.key === root.type)
            onActivated: index => {
                const key = typeBox.valueAt(index);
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
            // A holiday is saved with its name: the button waits for one.
            enabled: nameField.text.trim().length > 0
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
