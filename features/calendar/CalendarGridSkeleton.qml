pragma ComponentBehavior: Bound
// Qt 6.4's linter does not resolve the kit's layout attachments.
// qmllint disable

import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// What stands in for the month while nothing has loaded: six weeks of round placeholders and
// three list rows.
ColumnLayout {
    id: root

    spacing: Theme.spaceM
    Accessible.name: "Memuat kalender"

    GridLayout {
        Layout.fillWidth: true
        columns: 7
        rowSpacing: Theme.spaceM

        Repeater {
            model: 42

            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 30

                Skeleton {
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                    cornerRadius: 15
                }
            }
        }
    }
    SkeletonList {
        Layout.fillWidth: true
        rowCount: 3
    }
}
