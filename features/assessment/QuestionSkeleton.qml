import QtQuick
import Velto.Widgets

// qmllint disable

// The placeholder of a question while the attempt loads.
Column {
    id: root

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: "Memuat soal"

    Skeleton {
        width: root.width
        height: 5
        cornerRadius: 4
    }
    Item {
        width: 1
        height: 22
    }
    Skeleton {
        width: 140
        height: 12
        cornerRadius: 8
    }
    Item {
        width: 1
        height: 14
    }
    Skeleton {
        width: root.width
        height: 18
        cornerRadius: 8
    }
    Item {
        width: 1
        height: 8
    }
    Skeleton {
        width: Math.min(220, root.width)
        height: 18
        cornerRadius: 8
    }
    Item {
        width: 1
        height: 24
    }
    Repeater {
        model: 4

        Column {
            Skeleton {
                width: root.width
                height: 56
                cornerRadius: 16
            }
            Item {
                width: 1
                height: 10
            }
        }
    }
}
