import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The poll form's voting rules, when results show, and the deadline with its reminder.
Column {
    id: root

    required property PollFormState form
    required property var rules

    signal pickDeadline

    spacing: Theme.spaceS

    FieldLabel {
        text: "Aturan memilih"
    }
    MenuRow {
        width: parent.width
        glyph: "checklist"
        title: "Boleh pilih lebih dari satu"
        tappable: true
        onActivated: root.form.setRule("multi", !root.rules.multi)
        trailing: Component {
            KitSwitch {
                checked: root.rules.multi ?? false
                Accessible.name: "Boleh pilih lebih dari satu"
                onToggled: root.form.setRule("multi", checked)
            }
        }
    }
    MenuRow {
        width: parent.width
        glyph: Theme.iconHidden
        title: "Anonim"
        subtitle: "Nama pemilih tidak ditampilkan"
        tappable: true
        onActivated: root.form.setRule("anonymous", !root.rules.anonymous)
        trailing: Component {
            KitSwitch {
                checked: root.rules.anonymous ?? false
                Accessible.name: "Anonim"
                onToggled: root.form.setRule("anonymous", checked)
            }
        }
    }
    MenuRow {
        width: parent.width
        glyph: "published_with_changes"
        title: "Boleh ganti jawaban sebelum ditutup"
        subtitle: (root.rules.allowChange ?? true) ? "Pemilih bisa mengubah atau menarik suaranya" : "Jawaban pertama langsung final"
        tappable: true
        last: true
        onActivated: root.form.setRule("allowChange", !root.rules.allowChange)
        trailing: Component {
            KitSwitch {
                checked: root.rules.allowChange ?? true
                Accessible.name: "Boleh ganti jawaban sebelum ditutup"
                onToggled: root.form.setRule("allowChange", checked)
            }
        }
    }
    FieldLabel {
        text: "Hasil terlihat"
    }
    SegmentedControl {
        width: parent.width
        value: root.rules.resultsVisibility ?? "after_vote"
        options: [{
                "value": "live",
                "label": "Langsung"
            }, {
                "value": "after_vote",
                "label": "Setelah memilih"
            }, {
                "value": "after_close",
                "label": "Setelah ditutup"
            }]
        onSelected: value => root.form.setRule("resultsVisibility", value)
    }
    Label {
        width: parent.width
        text: "Kamu (pembuat) dan admin selalu bisa melihat hasil."
        font: Theme.caption
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    FieldLabel {
        text: "Batas waktu"
    }
    MenuRow {
        objectName: "pollDeadline"
        width: parent.width
        glyph: Theme.iconClock
        title: root.form.deadlineRow.title ?? ""
        subtitle: root.form.deadlineRow.subtitle ?? ""
        tappable: true
        last: !(root.form.deadlineRow.set ?? false)
        onActivated: root.pickDeadline()
        trailing: Component {
            IconToolButton {
                visible: root.form.deadlineRow.set ?? false
                glyph: Theme.iconClose
                tooltip: "Hapus batas waktu"
                onClicked: root.form.clearDeadline()
            }
        }
    }
    RowLayout {
        width: parent.width
        visible: root.form.deadlineRow.set ?? false
        spacing: Theme.spaceS

        KitIcon {
            glyph: "notifications"
            tone: VeltoColors.muted
        }
        Label {
            Layout.fillWidth: true
            text: "Ingatkan yang belum memilih"
            font: Theme.bodyMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        KitComboBox {
            id: remind

            textRole: "label"
            valueRole: "value"
            Accessible.name: "Ingatkan yang belum memilih"
            model: [{
                    "value": 0,
                    "label": "Tidak"
                }, {
                    "value": 1,
                    "label": "1 jam sebelum"
                }, {
                    "value": 3,
                    "label": "3 jam sebelum"
                }, {
                    "value": 24,
                    "label": "1 hari sebelum"
                }, {
                    "value": 48,
                    "label": "2 hari sebelum"
                }]
            currentIndex: remind.indexOfValue(root.rules.remindHours ?? 0)
            onActivated: root.form.setRule("remindHours", remind.currentValue)
        }
    }
}
