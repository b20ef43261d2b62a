import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The summary of a task of a project board, leading to the board.
VeltoSheet {
    id: root

    property var task: ({})

    signal board(string projectId)
    signal complete(string taskId)

    objectName: "projectSheet"

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: root.task.title ?? ""
            textFormat: Text.PlainText
            font: Theme.headlineSmall
            wrapMode: Text.Wrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXsS

            Repeater {
                model: root.task.badges ?? []

                Badge2 {
                    required property var modelData

                    text: modelData.text
                    tone: modelData.color
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: (root.task.notes ?? "") !== ""
            text: root.task.notes ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true

            Label {
                text: "Tenggat"
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                text: root.task.due ?? ""
                textFormat: Text.PlainText
                font: Theme.labelLarge
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitButton {
                objectName: "openBoard"
                Layout.fillWidth: true
                text: "Buka papan"
                glyph: "view_kanban"
                onClicked: {
                    root.close();
                    root.board(root.task.projectId);
                }
            }
            KitButton {
                objectName: "completeProjectTask"
                Layout.fillWidth: true
                visible: !(root.task.done ?? true)
                text: "Selesai"
                glyph: Theme.iconCheck
                onClicked: {
                    root.close();
                    root.complete(root.task.id);
                }
            }
        }
    }
}
