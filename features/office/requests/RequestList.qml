import QtQuick
import Velto.Center
import Velto.Core
import Velto.Widgets

// The delegates are components the list creates, which reach the list through root.
// qmllint disable unqualified

// A paged list of requests on the shared list view, with room under the count for the floating
// button.
CenterListView {
    id: root

    required property var list
    property bool showEmployee: false

    signal opened(string id)

    pager: root.list
    model: root.list
    rowGap: Theme.spaceSM
    footerRoom: Theme.sizeTap + Theme.spaceXxl

    delegate: Item {
        id: cell

        required property var row
        required property int index

        width: root.width
        height: tile.implicitHeight

        RequestTile {
            id: tile

            objectName: root.objectName + "_" + cell.index
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            request: cell.row
            onTapped: root.opened(String(cell.row.id))
        }
    }
}
