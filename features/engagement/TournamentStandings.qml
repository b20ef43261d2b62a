import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property of the rows' maps.
// qmllint disable

// The points table: rank, player, played, won and points, the first three tinted.
SoftCard {
    id: root

    required property var rows

    objectName: "tournamentStandings"

    component Cell: Label {
        property real cellWidth: 44

        Layout.preferredWidth: cellWidth
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        font: Theme.bodyMedium
        color: VeltoColors.text
    }

    Column {
        width: parent.width

        RowLayout {
            x: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            height: 36
            spacing: 0

            Cell {
                cellWidth: 28
                text: "#"
                font: Theme.labelSmall
                color: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                leftPadding: Theme.spaceS
                text: "PEMAIN"
                font: Theme.labelSmall
                color: VeltoColors.muted
            }
            Cell {
                text: "MAIN"
                font: Theme.labelSmall
                color: VeltoColors.muted
            }
            Cell {
                cellWidth: 58
                text: "MENANG"
                font: Theme.labelSmall
                color: VeltoColors.muted
            }
            Cell {
                text: "POIN"
                font: Theme.labelSmall
                color: VeltoColors.muted
            }
        }
        Repeater {
            model: root.rows

            Rectangle {
                id: row

                required property var modelData

                width: parent.width
                height: 48
                color: Qt.alpha(VeltoColors.kraftLight, row.modelData.tint)

                Rectangle {
                    width: parent.width
                    height: 1
                    color: VeltoColors.lineSoft
                }
                RowLayout {
                    x: Theme.spaceM
                    width: parent.width - 2 * Theme.spaceM
                    height: parent.height
                    spacing: 0

                    Cell {
                        cellWidth: 28
                        text: row.modelData.rank
                        font: Theme.titleSmall
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.spaceS
                        spacing: Theme.spaceS

                        PersonAvatar {
                            person: row.modelData.person
                            size: 28
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                    }
                    Cell {
                        text: row.modelData.played
                    }
                    Cell {
                        cellWidth: 58
                        text: row.modelData.wins
                    }
                    Cell {
                        text: row.modelData.points
                        font: Theme.titleSmall
                        color: VeltoColors.tabDark
                    }
                }
            }
        }
    }
}
