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

    signal cardTapped(var card)
    signal moveRequested(var card, string columnId, int index)
    signal columnMenu(var column, int columnIndex)
    signal refreshRequested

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
        leftMargin: 12
        rightMargin: 12
        topMargin: 4
        bottomMargin: 12
        clip: true
        model: root.columns.length

        delegate: Rectangle {
            id: column

            required property int index
            readonly property var data_: root.columns[column.index]
            readonly property var cards: column.data_.cards ?? []

            objectName: "boardColumn_" + column.data_.id
            width: board.columnWidth(root.Window.width)
            height: ListView.view.height - 16
            x: 4
            radius: 20
            color: VeltoColors.paper2

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.topMargin: 12
                    Layout.rightMargin: 6
                    spacing: 8

                    Rectangle {
                        width: 10
                        height: 10
                        radius: 5
                        color: column.data_.color ?? VeltoColors.info
                    }
                    Label {
                        Layout.fillWidth: true
                        text: column.data_.title ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                        font.pointSize: 14.5
                        font.weight: Font.ExtraBold
                        Accessible.role: Accessible.Heading
                    }
                    Rectangle {
                        implicitWidth: countLabel.implicitWidth + 16
                        implicitHeight: countLabel.implicitHeight + 4
                        radius: height / 2
                        color: VeltoColors.surface
                        Accessible.name: column.cards.length + " kartu"

                        Label {
                            id: countLabel

                            objectName: "boardCount_" + column.data_.id
                            anchors.centerIn: parent
                            text: column.cards.length
                            color: VeltoColors.muted
                            font.pointSize: 12
                            font.weight: Font.Bold
                        }
                    }
                    ToolButton {
                        visible: root.columnMenus
                        ToolTip.text: "Menu kolom " + (column.data_.title ?? "")
                        ToolTip.visible: hovered
                        Accessible.name: "Menu kolom " + (column.data_.title ?? "")
                        onClicked: root.columnMenu(column.data_, column.index)

                        contentItem: KitIcon {
                            glyph: "more_horiz"
                            size: 20
                        }
                    }
                    Item {
                        visible: !root.columnMenus
                        width: 8
                    }
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 14
                    Layout.rightMargin: 14
                    Layout.bottomMargin: 6
                    text: column.data_.subtitle ?? ""
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font.pointSize: 12
                    font.weight: Font.DemiBold
                }
                ListView {
                    id: cardList

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    leftMargin: 10
                    rightMargin: 10
                    topMargin: 2
                    bottomMargin: 10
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

                        width: cardList.width - 20
                        height: inner.implicitHeight

                        Column {
                            id: inner

                            width: parent.width
                            spacing: 0

                            Rectangle {
                                width: parent.width
                                height: slot.gapOpen ? 54 : 0
                                radius: 14
                                visible: height > 0
                                color: VeltoColors.tint(VeltoColors.info, 0.1)
                                border.width: 1.5
                                border.color: VeltoColors.info

                                Behavior on height {
                                    NumberAnimation {
                                        duration: Motion.reduced ? 0 : 140
                                    }
                                }
                            }
                            Item {
                                width: 1
                                height: slot.gapOpen ? 8 : 0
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
                                    pressAndHoldInterval: 500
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
                                height: 8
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
                            onDropped: board.drop(lifted.card, String(column.data_.id), column.cards, slot.cardId)
                        }
                    }
                    footer: Rectangle {
                        readonly property bool hovered: board.hoverColumn === String(column.data_.id) && board.hoverAnchor === ""

                        objectName: "boardEnd_" + column.data_.id
                        width: cardList.width - 20
                        height: hovered ? 76 : 60
                        radius: 14
                        color: hovered ? VeltoColors.tint(column.data_.color ?? VeltoColors.info, 0.12) : Theme.transparent
                        border.width: 1.5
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
                            onDropped: board.drop(lifted.card, String(column.data_.id), column.cards, "")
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
        width: 280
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
