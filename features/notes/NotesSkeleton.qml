pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// What stands in for the notes while they load: two columns of placeholder cards.
RowLayout {
    id: root

    spacing: 10
    Accessible.role: Accessible.StaticText
    Accessible.name: "Memuat catatan"

    Repeater {
        model: [[70, 40], [36, 80]]

        ColumnLayout {
            id: column

            required property var modelData

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Repeater {
                model: column.modelData

                SoftCard {
                    id: card

                    required property int modelData

                    Layout.fillWidth: true
                    innerPadding: 14
                    cornerRadius: 16
                    implicitHeight: 14 + 14 + 12 + card.modelData + 14

                    ColumnLayout {
                        width: parent.width
                        spacing: 12

                        Skeleton {
                            Layout.preferredWidth: 100
                            Layout.preferredHeight: 14
                        }
                        Skeleton {
                            Layout.fillWidth: true
                            Layout.preferredHeight: card.modelData
                            cornerRadius: 8
                        }
                    }
                }
            }
        }
    }
}
