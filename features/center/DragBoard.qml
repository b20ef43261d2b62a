import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The columns and cards below are delegates of delegates that reach the board by id.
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
        leftMargin: Theme.spaceM
        rightMargin: Theme.spaceM
        topMargin: Theme.spaceXs
        bottomMargin: Theme.spaceM
        clip: true
        model: root.columns.length
        footer: root.trailing

        delegate: Rectangle {
            id: column

            required property int index
            readonly property var data_: root.columns[column.index]
            readonly property var cards: column.data_.cards ?? []
            // Every card of the column, the ones a filter hides included: a drop counts its
            // place among them.
            readonly property var allCards: column.data_.allCards ?? column.cards

            objectName: "boardColumn_" + column.data_.id
            width: board.columnWidth(root.Window.width)
            height: ListView.view.height - 2 * Theme.spaceS
            x: Theme.spaceXs
            radius: Theme.radiusPanel
            color: VeltoColors.paper2

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceML
                    Layout.topMargin: Theme.spaceM
                    Layout.rightMargin: Theme.spaceXsS
                    spacing: Theme.spaceS

                    Rectangle {
                        width: Theme.sizeDot
                        height: Theme.sizeDot
                        radius: width / 2
                        color: column.data_.color ?? VeltoColors.info
                    }
                    Label {
                        Layout.fillWidth: true
                        text: column.data_.title ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                        font: Theme.listTitle
                        Accessible.role: Accessible.Heading
                    }
                    Rectangle {
                        implicitWidth: countLabel.implicitWidth + Theme.spaceL
                        implicitHeight: countLabel.implicitHeight + Theme.spaceXs
                        radius: height / 2
                        color: VeltoColors.surface
                        Accessible.name: column.cards.length + " kartu"

                        Label {
                            id: countLabel

                            objectName: "boardCount_" + column.data_.id
                            anchors.centerIn: parent
                            text: column.data_.count ?? column.cards.length
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                            font: Theme.badgeLabel
                        }
                    }
                    IconToolButton {
                        visible: root.columnMenus
                        glyph: "more_horiz"
                        iconSize: Theme.sizeIconSmall
                        tooltip: "Menu kolom " + (column.data_.title ?? "")
                        onClicked: root.columnMenu(column.data_, column.index)
                    }
                    Item {
                        visible: !root.columnMenus
                        width: Theme.spaceS
                    }
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceML
                    Layout.rightMargin: Theme.spaceML
                    Layout.bottomMargin: Theme.spaceXsS
                    text: column.data_.subtitle ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.caption
                }
                ListView {
                    id: cardList

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    leftMargin: Theme.spaceSM
                    rightMargin: Theme.spaceSM
                    topMargin: Theme.spaceXxs
                    bottomMargin: Theme.spaceSM
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    model: column.cards.length
                    onDragEnded: {
                        if (cardList.contentY < -64)
                            root.refreshRequested();
                    }

                    delegate: Item {
                        id: slot

                        required property int index
                        readonly property var card: column.cards[slot.index]
                        readonly property string cardId: String(slot.card.id)
                        readonly property bool gapOpen: board.hoverColumn === String(column.data_.id) && board.hoverAnchor === slot.cardId

                        width: cardList.width - 2 * Theme.spaceSM
                        height: inner.implicitHeight

                        Column {
                            id: inner

                            width: parent.width
                            spacing: 0

                            Rectangle {
                                width: parent.width
                                height: slot.gapOpen ? Theme.sizeDropTarget : 0
                                radius: Theme.radiusControl
                                visible: height > 0
                                color: VeltoColors.tint(VeltoColors.info, 0.1)
                                border.width: Theme.sizeFieldFocused
                                border.color: VeltoColors.info

                                Behavior on height {
                                    NumberAnimation {
                                        duration: Motion.reduced ? 0 : 140
                                    }
                                }
                            }
                            Item {
                                width: 1
                                height: slot.gapOpen ? Theme.spaceS : 0
                            }
                            Loader {
                                id: cardView

                                width: parent.width
                                sourceComponent: root.cardDelegate
                                opacity: holder.held ? 0.3 : 1
                                onLoaded: {
                                    cardView.item.card = Qt.binding(() => slot.card);
                                    cardView.item.lifted = false;
                                }

                                MouseArea {
                                    id: holder

                                    property bool held: false

                                    anchors.fill: parent
                                    pressAndHoldInterval: Theme.motionLongPress
                                    // A held card follows the pointer: the lists may not take
                                    // the drag over as a scroll.
                                    preventStealing: holder.held
                                    Accessible.role: Accessible.Button
                                    Accessible.description: root.movable ? "pindahkan" : ""
                                    onClicked: root.cardTapped(slot.card)
                                    onPressAndHold: mouse => {
                                        if (!root.movable)
                                            return;
                                        holder.held = true;
                                        const at = holder.mapToItem(root, mouse.x, mouse.y);
                                        lifted.start(slot.card, at.x, at.y, mouse.x, mouse.y);
                                    }
                                    onPositionChanged: mouse => {
                                        if (!holder.held)
                                            return;
                                        const at = holder.mapToItem(root, mouse.x, mouse.y);
                                        lifted.follow(at.x, at.y);
                                        board.update(holder.mapToItem(null, mouse.x, mouse.y).x, root.Window.width);
                                    }
                                    onReleased: {
                                        if (holder.held)
                                            lifted.finish();
                                        holder.held = false;
                                    }
                                    onCanceled: {
                                        holder.held = false;
                                        lifted.cancel();
                                    }
                                }
                            }
                            Item {
                                width: 1
                                height: Theme.spaceS
                            }
                        }
                        DropArea {
                            anchors.fill: parent
                            keys: ["boardCard"]
                            onEntered: drag => {
                                if (!board.enter(String(column.data_.id), slot.cardId, lifted.card.id))
                                    drag.accepted = false;
                            }
                            onExited: board.leave(String(column.data_.id), slot.cardId)
                            onDropped: board.drop(lifted.card, String(column.data_.id), column.allCards, slot.cardId)
                        }
                    }
                    footer: Rectangle {
                        readonly property bool hovered: board.hoverColumn === String(column.data_.id) && board.hoverAnchor === ""

                        objectName: "boardEnd_" + column.data_.id
                        width: cardList.width - 2 * Theme.spaceSM
                        height: hovered ? Theme.sizeDropTarget * 1.25 : Theme.sizeDropTarget
                        radius: Theme.radiusControl
                        color: hovered ? VeltoColors.tint(column.data_.color ?? VeltoColors.info, 0.12) : Theme.transparent
                        border.width: Theme.sizeFieldFocused
                        border.color: hovered ? (column.data_.color ?? VeltoColors.info) : Theme.transparent

                        Behavior on height {
                            NumberAnimation {
                                duration: Motion.reduced ? 0 : 140
                            }
                        }
                        DropArea {
                            anchors.fill: parent
                            keys: ["boardCard"]
                            onEntered: board.enter(String(column.data_.id), "", lifted.card.id)
                            onExited: board.leave(String(column.data_.id), "")
                            onDropped: board.drop(lifted.card, String(column.data_.id), column.allCards, "")
                        }
                        TextLinkButton {
                            anchors.centerIn: parent
                            visible: root.addLabel.length > 0 && !parent.hovered
                            text: root.addLabel
                            glyph: "add"
                            onClicked: root.addRequested(String(column.data_.id))
                        }
                    }
                }
            }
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
