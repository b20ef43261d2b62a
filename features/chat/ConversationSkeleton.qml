import QtQuick
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The history's stand-in while the first page loads: seven grey bubbles from the bottom up,
// alternating right and left.
Item {
    id: root

    readonly property var widths: [180, 120, 220, 150, 200, 100, 170]

    Accessible.name: "Memuat pesan"
    Accessible.role: Accessible.Animation

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        spacing: 10

        Repeater {
            model: 7

            Item {
                required property int index
                // Laid out from the bottom: the first bar is the lowest.
                readonly property int fromBottom: 6 - index

                width: parent.width
                height: fromBottom % 3 === 0 ? 52 : 36

                Skeleton {
                    width: root.widths[parent.fromBottom]
                    height: parent.height
                    cornerRadius: 14
                    anchors.right: parent.fromBottom % 2 === 0 ? parent.right : undefined
                    anchors.left: parent.fromBottom % 2 === 0 ? undefined : parent.left
                }
            }
        }
    }
}
