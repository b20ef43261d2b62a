import QtQuick
import Velto.Center
import Velto.Widgets

// The held card's copy reaches the board's state by id.
// qmllint disable unqualified

// A board of columns of cards: hold a card for half a second to pick it up, drop it above a
// card or at a column's end. The board never moves a card itself: it asks its owner through
// moveRequested and shows the columns the owner gives it next.
Item {
    id: root

    // [{id, title, color, subtitle, cards: [{id, ...}]}], left to right.
    property var columns: []
    // Draws one card: a component with the properties "card" (the card's map) and "lifted".
    property Component cardDelegate
    property bool movable: true
    property bool columnMenus: false
    // The text button in each column's idle end zone ("" for none); it asks through addRequested.
    property string addLabel
    // Drawn after the last column (a button that adds one, say).
    property Component trailing: null
    // The height of a column's end zone while no card hovers over it.
    property real endZoneHeight: Theme.sizeDropTarget
    // The id of the card the keyboard just moved: it takes the focus again where it shows next.
    property string keyboardCard

    signal cardTapped(var card)
    signal moveRequested(var card, string columnId, int index)
    signal columnMenu(var column, int columnIndex)
    signal refreshRequested
    signal addRequested(string columnId)

    DragBoardState {
        id: board

        flickable: list
        onMoveRequested: (card, column, index) => root.moveRequested(card, column, index)
    }
    ListView {
        id: list

        objectName: "boardColumns"
        anchors.fill: parent
        orientation: ListView.Horizontal
        // Each column keeps 4 px on both sides: 8 px between two, 12 + 4 at the list's ends.
        spacing: Theme.spaceS
        leftMargin: Theme.spaceL
        rightMargin: Theme.spaceL
        topMargin: Theme.spaceXs
        bottomMargin: Theme.spaceM
        clip: true
        model: root.columns.length
        footer: root.trailing

        // Columns are made as they scroll into view, none ahead: a board of many cards draws
        // its first frame with the visible ones only.
        cacheBuffer: 0

        delegate: DragBoardColumn {
            owner: root
            boardState: board
            floating: lifted
        }
    }
    // The copy that follows the pointer while a card is held.
    Loader {
        id: lifted

        property var card: ({})
        property real grabX
        property real grabY

        function start(card, x, y, grabX, grabY) {
            lifted.card = card;
            lifted.grabX = grabX;
            lifted.grabY = grabY;
            lifted.active = true;
            lifted.follow(x, y);
            lifted.Drag.active = true;
        }
        function follow(x, y) {
            lifted.x = x - lifted.grabX;
            lifted.y = y - lifted.grabY;
        }
        function finish() {
            const target = lifted.Drag.target;
            lifted.Drag.drop();
            lifted.active = false;
            if (!target)
                board.end();
        }
        function cancel() {
            lifted.Drag.active = false;
            lifted.active = false;
            board.end();
        }

        objectName: "boardLifted"
        active: false
        width: Theme.sizeBoardColumn
        z: 10
        rotation: 0.03 * 180 / Math.PI
        sourceComponent: root.cardDelegate
        Drag.keys: ["boardCard"]
        Drag.hotSpot: Qt.point(lifted.grabX, lifted.grabY) // qmllint disable
        onLoaded: {
            lifted.item.card = Qt.binding(() => lifted.card);
            lifted.item.lifted = true;
        }
    }
}
