import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the QtQml types nor the roles of the state's
// maps here.
// qmllint disable

// One follow-up draft: tick, task text, notes, owner and due chips, and its state lines.
Rectangle {
    id: root

    required property var draft
    property bool busy: false

    signal toggled(bool on)
    signal editTask
    signal pickOwner
    signal pickDue

    implicitHeight: column.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusNote
    color: root.draft.done ? VeltoColors.paper2 : VeltoColors.surface
    border.width: Theme.sizeHairline
    border.color: root.draft.failed ? VeltoColors.tint(VeltoColors.bad, 0.5) : VeltoColors.line

    RowLayout {
        id: column

        x: Theme.spaceS
        y: Theme.spaceM
        width: parent.width - 2 * Theme.spaceS
        spacing: Theme.spaceS

        KitCheckRow {
            Layout.alignment: Qt.AlignTop
            checked: root.draft.selected
            enabled: !root.draft.done && !root.busy
            onToggled: root.toggled(checked)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            // The task's text opens its dialog: tapped, or reached with Tab and pressed with
            // Enter or Space.
            Control {
                id: taskText

                readonly property bool editable: !root.draft.done && !root.busy

                objectName: "followupTaskButton"
                Layout.fillWidth: true
                padding: 0
                focusPolicy: taskText.editable ? Qt.StrongFocus : Qt.NoFocus // qmllint disable
                Accessible.role: taskText.editable ? Accessible.Button : Accessible.StaticText
                Accessible.name: root.draft.task
                Accessible.description: root.draft.done ? "" : "Ketuk untuk mengubah"
                Accessible.onPressAction: taskText.activate()
                Keys.onReturnPressed: taskText.activate()
                Keys.onEnterPressed: taskText.activate()
                Keys.onSpacePressed: taskText.activate()

                function activate() {
                    if (taskText.editable)
                        root.editTask();
                }

                contentItem: Label {
                    objectName: "followupTask"
                    text: root.draft.task
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: Theme.titleMedium.family
                    font.pixelSize: Theme.titleMedium.pixelSize
                    font.weight: Theme.titleMedium.weight
                    font.strikeout: root.draft.done
                    color: root.draft.done ? VeltoColors.muted : VeltoColors.text
                    Accessible.ignored: true
                }

                TapHandler {
                    enabled: taskText.editable
                    onTapped: taskText.activate()
                }
            }
            Label {
                Layout.fillWidth: true
                visible: root.draft.notes.length > 0
                text: root.draft.notes
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                KitButton {
                    objectName: "ownerChip"
                    // A long name is cut at 180 so the due chip keeps its place beside it.
                    width: Math.min(implicitWidth, 180 + iconSize + spacing + leftPadding + rightPadding)
                    text: root.draft.owner
                    glyph: root.draft.matched ? "person" : "help"
                    ink: root.draft.matched ? VeltoColors.tabDark : VeltoColors.warn
                    enabled: !root.draft.done && !root.busy
                    ToolTip.text: root.draft.ownerTip
                    ToolTip.visible: hovered
                    onClicked: root.pickOwner()
                }
                KitButton {
                    objectName: "dueChip"
                    text: root.draft.due
                    glyph: "calendar_today"
                    enabled: !root.draft.done && !root.busy
                    ToolTip.text: "Tenggat"
                    ToolTip.visible: hovered
                    onClicked: root.pickDue()
                }
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.draft.unmatchedLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.warn
            }
            Label {
                visible: root.draft.done
                text: "Tugas sudah dibuat"
                textFormat: Text.PlainText
                font: Theme.labelMedium
                color: VeltoColors.ok
            }
            Label {
                Layout.fillWidth: true
                visible: root.draft.error.length > 0
                text: root.draft.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.bad
            }
        }
    }
}
