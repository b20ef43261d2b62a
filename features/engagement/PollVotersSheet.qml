import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Who chose one option of a poll.
VeltoSheet {
    id: root

    property var row: null

    objectName: "pollVoters"
    title: root.row?.text ?? ""

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            visible: (root.row?.voters ?? []).length === 0
            text: "Belum ada yang memilih."
            font: Theme.bodyMedium
            color: VeltoColors.muted
        }
        // A positioner, not the layout: these items are made anew whenever the data reloads, and a
        // Qt 6.4 layout moved while its Repeater replaces its items reads an item already being
        // destroyed (a crash).
        Column {
            id: voterRowsBox

            Layout.fillWidth: true
            visible: voterRows.count > 0
            spacing: Theme.spaceM

            Repeater {
                id: voterRows

                model: root.row?.voters ?? []

                RowLayout {
                    id: voter

                    required property var modelData

                    width: voterRowsBox.width
                    spacing: Theme.spaceM

                    PersonAvatar {
                        person: voter.modelData
                        size: 36
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: voter.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.labelLarge
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: voter.modelData.subtitle ?? ""
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.muted
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
