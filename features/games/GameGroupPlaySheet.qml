pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Games

// qmllint disable

// "Main apa?": the multiplayer games a group can play; chosen carries the one tapped.
VeltoSheet {
    id: root

    property var games: []

    signal chosen(string id)

    objectName: "gameGroupPlaySheet"
    title: "Main apa?"

    Repeater {
        model: root.games

        delegate: KitItemDelegate {
            id: row

            required property var modelData

            width: parent.width
            leftPadding: Theme.spaceXl
            rightPadding: Theme.spaceXl
            Accessible.name: row.modelData.name
            onClicked: {
                root.close();
                root.chosen(String(row.modelData.id));
            }

            contentItem: RowLayout {
                spacing: Theme.spaceM

                GameIcon {
                    size: 40
                    source: row.modelData.icon
                }
                Column {
                    Layout.fillWidth: true

                    Label {
                        width: parent.width
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.weight: Font.DemiBold
                        color: VeltoColors.text
                    }
                    Label {
                        text: row.modelData.players
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
    Item {
        width: parent.width
        implicitHeight: Theme.spaceL
    }
}
