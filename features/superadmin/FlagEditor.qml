import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// The flag editor in a bottom sheet: the state, the beta audience, an optional schedule, the
// message for users and the reason for the audit. Closes with true after a saved change; closing
// otherwise drops every edit.
VeltoSheet {
    id: root

    property var flag: ({})
    property string editState: "on"
    property var aud: ({})
    property var start: null
    property var end: null
    // Names of the people picked in this editor, by user id.
    property var names: ({})
    property string pickingFor: ""
    readonly property bool locked: root.flag.protected === true
    readonly property var options: options.data ?? ({})

    function toggleIn(name, value) {
        root.aud = SuperadminUi.toggledIn(root.aud, name, value);
    }
    function listOf(name) {
        const list = root.aud[name];
        return Array.isArray(list) ? list : [];
    }
    function pick(which) {
        root.pickingFor = which;
        const range = SuperadminUi.pickRange(which === "start" ? root.start : root.end);
        datePicker.firstDay = range.first;
        datePicker.lastDay = range.last;
        timePicker.openTime = range.time;
        datePicker.openOn(range.open);
    }

    objectName: "flagEditor"
    title: String(root.flag.label ?? "")
    onAboutToShow: {
        const start = SuperadminUi.editorStart(root.flag);
        root.editState = start.state;
        root.aud = start.audience;
        root.start = start.start ?? null;
        root.end = start.end ?? null;
        root.names = {};
        message.text = start.message;
        reason.text = "";
        options.load();
    }

    SuperadminLoad {
        id: options

        kind: "options"
    }
    FlagSaver {
        id: saver

        onFinished: saved => {
            if (saved && root.opened)
                root.closeWith(true);
        }
    }
    DatePickerDialog {
        id: datePicker

        parent: Overlay.overlay
        onPicked: day => {
            timePicker.day = day;
            timePicker.openAt(timePicker.openTime);
        }
    }
    TimePickerDialog {
        id: timePicker

        property string day
        property string openTime

        parent: Overlay.overlay
        onPicked: (hour, minute) => {
            const when = SuperadminUi.combine(timePicker.day, hour, minute);
            if (root.pickingFor === "start")
                root.start = when;
            else
                root.end = when;
        }
    }
    UserPicker {
        id: people

        parent: Overlay.overlay
        title: "Tambah orang"
        onFinished: user => {
            if (!user || user.sub === undefined)
                return;
            const sub = String(user.sub);
            const names = Object.assign({}, root.names);
            names[sub] = String(user.name ?? "");
            root.names = names;
            if (root.listOf("users").indexOf(sub) < 0)
                root.toggleIn("users", sub);
        }
    }

    ColumnLayout {
        x: Theme.spaceL
        width: parent ? parent.width - 2 * Theme.spaceL : 0
        spacing: Theme.spaceM

        Label {
            visible: String(root.flag.description ?? "").length > 0
            Layout.fillWidth: true
            text: String(root.flag.description ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
        Label {
            Layout.fillWidth: true
            text: "Aturan hak akses: " + String(root.flag.rule ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodySmall
        }
        Pill {
            visible: root.locked
            text: "Dilindungi — selalu aktif"
            tone: UiKit.Warn
        }
        SegmentedControl {
            objectName: "flagState"
            Layout.fillWidth: true
            enabled: !root.locked
            value: root.editState
            options: [{
                    "value": "on",
                    "label": "Aktif",
                    "glyph": "check_circle"
                }, {
                    "value": "beta",
                    "label": "Beta",
                    "glyph": "science"
                }, {
                    "value": "off",
                    "label": "Nonaktif",
                    "glyph": "block"
                }]
            onSelected: value => root.editState = value
        }
        Label {
            Layout.fillWidth: true
            text: root.editState === "beta" ? "Hanya audiens di bawah yang melihat fitur ini, dengan tanda Beta." : (root.editState === "off" ? "Disembunyikan untuk semua orang; tautan lama membuka layar \"Fitur tidak aktif\"." : "Mengikuti aturan hak akses biasa.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        ColumnLayout {
            objectName: "audienceBlock"
            Layout.fillWidth: true
            visible: root.editState === "beta"
            spacing: Theme.spaceS

            Label {
                text: "Audiens Beta"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: [["all", "Semua pengguna"], ["internal", "Internal VELTO"], ["projectStaff", "Karyawan projek"]]

                    delegate: KitChip {
                        required property var modelData

                        text: modelData[1]
                        chosen: root.aud[modelData[0]] === true
                        onClicked: {
                            const next = Object.assign({}, root.aud);
                            next[modelData[0]] = !chosen;
                            root.aud = next;
                        }
                    }
                }
            }
            Repeater {
                model: SuperadminUi.roleGroups(root.options)

                delegate: ColumnLayout {
                    id: group

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceXs

                    Label {
                        text: group.modelData.group
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.labelMedium
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Repeater {
                            model: group.modelData.roles

                            delegate: KitChip {
                                required property var modelData

                                text: modelData.label
                                chosen: root.listOf("roles").indexOf(modelData.token) >= 0
                                onClicked: root.toggleIn("roles", modelData.token)
                            }
                        }
                    }
                }
            }
            Label {
                visible: SuperadminUi.projectsOf(root.options).length > 0
                text: "Projek / unit"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.labelMedium
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: SuperadminUi.projectsOf(root.options)

                    delegate: KitChip {
                        required property string modelData

                        text: modelData
                        chosen: root.listOf("projects").indexOf(modelData) >= 0
                        onClicked: root.toggleIn("projects", modelData)
                    }
                }
            }
            Label {
                text: "Orang tertentu"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.labelMedium
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: root.listOf("users")

                    delegate: KitChip {
                        required property string modelData

                        text: (root.names[modelData] ?? modelData) + "  ✕"
                        tooltip: "Hapus"
                        onClicked: root.toggleIn("users", modelData)
                    }
                }
                KitChip {
                    objectName: "addPerson"
                    text: "Tambah orang"
                    glyph: "person_add"
                    onClicked: people.open()
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.editState !== "on"
            spacing: Theme.spaceS

            Label {
                text: "Jadwal (opsional)"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitButton {
                    objectName: "scheduleStart"
                    Layout.fillWidth: true
                    glyph: "schedule"
                    text: SuperadminUi.scheduleText(root.start, "Mulai sekarang")
                    onClicked: root.pick("start")
                }
                KitButton {
                    objectName: "scheduleEnd"
                    Layout.fillWidth: true
                    glyph: "event_available"
                    text: SuperadminUi.scheduleText(root.end, "Tanpa batas")
                    onClicked: root.pick("end")
                }
            }
            TextLinkButton {
                visible: root.start !== null || root.end !== null
                text: "Hapus jadwal"
                onClicked: {
                    root.start = null;
                    root.end = null;
                }
            }
            KitTextField {
                id: message

                objectName: "flagMessage"
                Layout.fillWidth: true
                maximumLength: 280
                label: "Pesan untuk pengguna (opsional)"
                hint: "mis. Pemeliharaan sampai pukul 14.00 WIB"
            }
        }
        KitTextField {
            id: reason

            objectName: "flagReason"
            Layout.fillWidth: true
            maximumLength: 280
            label: "Alasan perubahan (masuk audit)"
        }
        AccentButton {
            objectName: "flagSave"
            Layout.fillWidth: true
            text: "Simpan"
            glyph: "check"
            busy: saver.busy
            enabled: !saver.busy && !root.locked
            onClicked: saver.save(String(root.flag.key ?? ""), SuperadminUi.saveBody(root.editState, root.aud, root.start, root.end, message.text, reason.text))
        }
        Item {
            Layout.preferredHeight: Theme.spaceL + Qt.inputMethod.keyboardRectangle.height
        }
    }
}
