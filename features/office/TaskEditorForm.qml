import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Office
import Velto.Widgets

// The clear buttons are components that the menu rows create; a bound component cannot be
// created by them.

// The editor's fields from top to bottom: where an assigned task came from, title, notes, the
// card of due day, time, reminder, recurrence and project, the priority chips and the checklist.
Column {
    id: root

    required property TaskEditorScreenState editor

    signal dueTapped
    signal timeTapped
    signal reminderTapped
    signal recurrenceTapped
    signal projectTapped

    spacing: Theme.spaceL

    TaskSourceBanner {
        visible: Object.keys(root.editor.source).length > 0
        width: root.width
        source: root.editor.source
        onOpened: root.editor.openSource()
    }
    KitTextField {
        id: titleField

        objectName: "taskTitle"
        width: root.width
        text: root.editor.title
        label: "Judul tugas"
        hint: "Apa yang perlu dikerjakan?"
        boxed: false
        font: Theme.titleLarge
        inputMethodHints: Qt.ImhNone // qmllint disable
        focus: root.editor.isNew
        onTextChanged: {
            if (titleField.text !== root.editor.title)
                root.editor.title = titleField.text;
        }
        Keys.onReturnPressed: notesField.forceActiveFocus()
        Component.onCompleted: {
            if (root.editor.isNew)
                titleField.forceActiveFocus();
        }
    }
    RowLayout {
        width: root.width
        spacing: Theme.spaceS

        KitIcon {
            Layout.alignment: Qt.AlignTop // qmllint disable
            // Level with the first line of text, below the room kept for the floating name.
            Layout.topMargin: notesField.topPadding
            glyph: "notes"
            tone: VeltoColors.muted
        }
        KitTextArea {
            id: notesField

            objectName: "taskNotes"
            Layout.fillWidth: true
            // One to six lines; longer notes scroll with the page's caret.
            Layout.maximumHeight: notesMetrics.lineSpacing * 6 + notesField.topPadding + notesField.bottomPadding
            clip: true
            text: root.editor.notes
            label: "Catatan (opsional)"
            lines: 1
            boxed: false
            onTextChanged: {
                if (notesField.text !== root.editor.notes)
                    root.editor.notes = notesField.text;
            }

            FontMetrics {
                id: notesMetrics

                font: notesField.font
            }
        }
    }
    SoftCard {
        width: root.width

        Column {
            width: parent.width

            MenuRow {
                objectName: "dueRow"
                width: parent.width
                glyph: "event"
                tone: VeltoColors.info
                title: root.editor.menu.dueTitle ?? "" // qmllint disable
                subtitle: root.editor.menu.dueSubtitle ?? "" // qmllint disable
                tappable: true
                trailing: root.editor.menu.dueSet ? clearDue : null // qmllint disable
                onActivated: root.dueTapped()
            }
            MenuRow {
                objectName: "timeRow"
                visible: root.editor.menu.dueSet === true // qmllint disable
                width: parent.width
                glyph: "schedule"
                tone: VeltoColors.info
                title: root.editor.menu.timeTitle ?? "" // qmllint disable
                tappable: true
                trailing: root.editor.menu.timeSet ? clearTime : null // qmllint disable
                onActivated: root.timeTapped()
            }
            MenuRow {
                objectName: "reminderRow"
                width: parent.width
                glyph: "notifications"
                tone: Theme.accent
                title: "Pengingat"
                subtitle: root.editor.menu.reminder ?? "" // qmllint disable
                tappable: true
                onActivated: root.reminderTapped()
            }
            MenuRow {
                objectName: "recurrenceRow"
                visible: root.editor.menu.dueSet === true // qmllint disable
                width: parent.width
                glyph: "repeat"
                tone: VeltoColors.ok
                title: "Pengulangan"
                subtitle: root.editor.menu.recurrence ?? "" // qmllint disable
                tappable: true
                onActivated: root.recurrenceTapped()
            }
            MenuRow {
                objectName: "projectRow"
                width: parent.width
                glyph: "folder_open"
                tone: VeltoColors.kraftDark
                title: root.editor.menu.projectTitle ?? "" // qmllint disable
                subtitle: root.editor.menu.projectSubtitle ?? "" // qmllint disable
                tappable: true
                last: true
                onActivated: root.projectTapped()
            }
        }
    }
    Label {
        text: "Prioritas"
        textFormat: Text.PlainText
        font: Theme.titleSmall
        color: VeltoColors.muted
    }
    TaskPriorityChips {
        width: root.width
        editor: root.editor
    }
    Label {
        objectName: "checklistHeader"
        text: root.editor.checklistHeader
        textFormat: Text.PlainText
        font: Theme.titleSmall
        color: VeltoColors.muted
    }
    TaskChecklist {
        width: root.width
        editor: root.editor
    }
    Component {
        id: clearDue

        KitToolButton {
            objectName: "clearDue"
            ToolTip.text: "Hapus tenggat"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            onClicked: root.editor.clearDueDate() // qmllint disable

            contentItem: KitIcon {
                glyph: Theme.iconClose
                tone: VeltoColors.muted
            }
        }
    }
    Component {
        id: clearTime

        KitToolButton {
            objectName: "clearTime"
            ToolTip.text: "Hapus jam"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            onClicked: root.editor.clearDueTime() // qmllint disable

            contentItem: KitIcon {
                glyph: Theme.iconClose
                tone: VeltoColors.muted
            }
        }
    }
}
