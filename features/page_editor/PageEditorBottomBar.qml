import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.PageEditor
import Velto.Widgets

// qmllint disable

// The bottom bar: the selection's page commands in organise mode, the output files of a split,
// the summary line and the main button of the mode.
Rectangle {
    id: root

    required property var editor

    signal moveRequested

    implicitHeight: column.implicitHeight + 2 * Theme.spaceS
    color: VeltoColors.surface

    Rectangle {
        width: parent.width
        height: 1
        color: VeltoColors.line
    }
    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceS
        width: parent.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        Flickable {
            Layout.fillWidth: true
            visible: root.editor.mode === 0 && root.editor.selecting
            implicitHeight: commands.implicitHeight
            contentWidth: commands.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: commands

                spacing: Theme.spaceXs

                Repeater {
                    model: [["rotate_left", "Putar kiri", "left"], ["rotate_right", "Putar kanan", "right"], ["delete", "Hapus", "delete"], ["content_copy", "Duplikat", "duplicate"], ["low_priority", "Pindah ke…", "move"], ["file_copy", "Ekstrak", "extract"], ["note_add", "Sisip kosong", "blank"]]

                    delegate: KitToolButton {
                        id: command

                        required property var modelData

                        objectName: "pageBar_" + command.modelData[2]
                        enabled: !root.editor.busy
                        Accessible.name: command.modelData[1]
                        onClicked: {
                            const key = command.modelData[2];
                            if (key === "left")
                                root.editor.rotate(-1);
                            else if (key === "right")
                                root.editor.rotate(1);
                            else if (key === "delete")
                                root.editor.remove();
                            else if (key === "duplicate")
                                root.editor.duplicate();
                            else if (key === "move")
                                root.moveRequested();
                            else if (key === "extract")
                                root.editor.mode = 2;
                            else
                                root.editor.insertBlank();
                        }

                        contentItem: Column {
                            spacing: Theme.spaceXxs

                            KitIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                glyph: command.modelData[0]
                                tone: command.modelData[2] === "delete" ? VeltoColors.bad : VeltoColors.text
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: command.modelData[1]
                                textFormat: Text.PlainText
                                font: Theme.caption
                                color: command.modelData[2] === "delete" ? VeltoColors.bad : VeltoColors.text
                            }
                        }
                    }
                }
            }
        }
        Flickable {
            Layout.fillWidth: true
            visible: root.editor.chips.length > 0
            implicitHeight: 34
            contentWidth: chipRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: chipRow

                spacing: 6

                Repeater {
                    model: root.editor.chips

                    delegate: Rectangle {
                        id: chip

                        required property var modelData
                        readonly property color tone: root.editor.groupColor(chip.modelData.color)

                        height: 34
                        width: chipText.implicitWidth + 2 * Theme.spaceM
                        radius: Theme.radiusPill
                        color: Qt.alpha(chip.tone, 0.1)
                        border.width: 1
                        border.color: chip.tone

                        Label {
                            id: chipText

                            anchors.centerIn: parent
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font: Theme.badgeLabel
                            color: chip.tone
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                objectName: "pageSummary"
                Layout.fillWidth: true
                text: root.editor.summary
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: root.editor.summaryBad ? VeltoColors.bad : VeltoColors.muted
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
            }
            KitButton {
                objectName: "pageMainButton"
                fill: VeltoColors.text
                ink: VeltoColors.paper
                enabled: root.editor.mainEnabled
                glyph: root.editor.mode === 0 ? "save" : (root.editor.mode === 1 ? "call_split" : "file_copy")
                text: root.editor.mainLabel
                onClicked: root.editor.finish()
            }
        }
    }
}
