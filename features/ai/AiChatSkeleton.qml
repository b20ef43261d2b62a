pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core
import Velto.Widgets

// The placeholder of a conversation that is loading: four exchanges of a question on the right
// and an answer of three lines beside the AI's round avatar.
Column {
    id: root

    Accessible.role: Accessible.StaticText
    Accessible.name: "Memuat percakapan"
    spacing: 20

    Repeater {
        model: 4

        delegate: Column {
            id: group

            required property int index

            width: root.width
            spacing: 12

            Skeleton {
                anchors.right: parent.right
                width: 180
                height: 40
                cornerRadius: 20
            }
            Row {
                width: parent.width - 40
                spacing: 8

                Skeleton {
                    width: 30
                    height: 30
                    cornerRadius: 15
                }
                Column {
                    width: parent.width - 30 - 8
                    spacing: 8

                    Skeleton {
                        width: parent.width
                        height: 14
                        cornerRadius: 8
                    }
                    Skeleton {
                        width: parent.width
                        height: 14
                        cornerRadius: 8
                    }
                    Skeleton {
                        width: group.index % 2 === 0 ? 120 : 180
                        height: 14
                        cornerRadius: 8
                    }
                }
            }
        }
    }
}
