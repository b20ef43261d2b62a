import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The card slots below are delegates that reach the column by id, and the board hands over
// plain items whose members the linter cannot see.
// qmllint disable

// One column of a drag board: its heading with the count, then its cards in a list that makes
// only the slots in view. One drop target covers the column and finds the card under the held one,
// so a slot is no more than its card.
Rectangle {
    id: column

    // The drag board that shows the column (for its inputs and signals), its running drag state
    // and the copy of the held card.
    required property Item owner
    required property DragBoardState boardState
    required property Item floating
    required property int index
    readonly property var data_: owner.columns[column.index]
    readonly property string columnId: String(column.data_.id)
    readonly property var cards: column.data_.cards ?? []
    // Every card of the column, the ones a filter hides included: a drop counts its place among
    // them.
    readonly property var allCards: column.data_.allCards ?? column.cards
    readonly property bool hovered: column.boardState.hoverColumn === column.columnId
    // The card the held one would go before; undefined while it is elsewhere.
    readonly property var gapAnchor: column.hovered && column.boardState.hoverAnchor !== "" ? column.boardState.hoverAnchor : undefined

    // The slots whose room above their card is opening and closing: the column draws the two
    // outlines, so a slot (one for every card in view) makes none of its own.
    property Item openSlot: null
    property Item closingSlot: null

    // Where the held card would land at (x, y) of the column: before the slot there, or at the
    // column's end anywhere else (its heading, the end zone, the empty space below the cards).
    // Over its own slot it lands nowhere.
    function hoverAt(x, y) {
        const p = cardTarget.mapToItem(cardList.contentItem, x, y);
        const slot = cardList.itemAt(p.x, p.y);
        column.boardState.over(column.columnId, slot ? slot.cardId : "", column.floating.card.id);
    }

    // The keyboard's way with a focused card: Enter or Space opens it; Ctrl with an arrow moves
    // it one place up or down, or to the end of the column on its left or right, through the
    // same request as a drop; Escape lets go of a card held with the mouse.
    function keyOnCard(event, slot) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0;
        if (!ctrl && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
            event.accepted = true;
            column.owner.cardTapped(slot.card);
            return;
        }
        if (event.key === Qt.Key_Escape && slot.held) {
            event.accepted = true;
            slot.held = false;
            column.floating.cancel();
            return;
        }
        if (!ctrl || !column.owner.movable || slot.held)
            return;
        const i = slot.index;
        let target = column.columnId;
        let cards = column.allCards;
        let anchor;
        if (event.key === Qt.Key_Up && i > 0) {
            anchor = String(column.cards[i - 1].id);
        } else if (event.key === Qt.Key_Down && i < column.cards.length - 1) {
            anchor = i + 2 < column.cards.length ? String(column.cards[i + 2].id) : "";
        } else if ((event.key === Qt.Key_Left || event.key === Qt.Key_Right)) {
            const next = column.owner.columns[column.index + (event.key === Qt.Key_Left ? -1 : 1)];
            if (!next)
                return;
            target = String(next.id);
            cards = next.allCards ?? next.cards ?? [];
            anchor = "";
        } else {
            return;
        }
        event.accepted = true;
        // The card keeps the keyboard where the owner shows it next.
        column.owner.keyboardCard = slot.cardId;
        column.boardState.drop(slot.card, target, cards, anchor);
    }

    objectName: "boardColumn_" + column.columnId
    width: column.boardState.columnWidth(column.owner.Window.width)
    height: ListView.view.height - 2 * Theme.spaceS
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
            Layout.bottomMargin: Theme.spaceXs
            spacing: Theme.spaceS

            // Sized through the layout: a column made before the window has its width is laid
            // out squeezed, and a plain width the layout once set to 0 never comes back.
            Rectangle {
                Layout.preferredWidth: Theme.sizeDot
                Layout.preferredHeight: Theme.sizeDot
                radius: width / 2
                color: column.data_.color ?? VeltoColors.info
            }
            Label {
                Layout.fillWidth: true
                text: column.data_.title ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font.family: Theme.fieldLabel.family
                font.pixelSize: Theme.fieldLabel.pixelSize
                font.weight: Font.ExtraBold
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

                    objectName: "boardCount_" + column.columnId
                    anchors.centerIn: parent
                    text: column.data_.count ?? column.cards.length
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.badgeLabel
                }
            }
            // Buttons are made only where the board offers them.
            Loader {
                active: column.owner.columnMenus
                visible: active

                sourceComponent: IconToolButton {
                    glyph: "more_horiz"
                    iconSize: Theme.sizeIconMedium
                    tooltip: "Menu kolom " + (column.data_.title ?? "")
                    onClicked: column.owner.columnMenu(column.data_, column.index)
                }
            }
            Item {
                visible: !column.owner.columnMenus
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
            // Slots are made as they scroll into view, none ahead: a board of many cards
            // draws its first frame with the visible ones only.
            cacheBuffer: 0
            boundsBehavior: Flickable.DragOverBounds
            model: column.cards.length
            onDragEnded: {
                if (cardList.contentY < -64)
                    column.owner.refreshRequested();
            }

            delegate: Item {
                id: slot

                required property int index
                readonly property var card: column.cards[slot.index]
                readonly property string cardId: String(slot.card.id)
                readonly property bool gapOpen: column.gapAnchor === slot.cardId
                // The room that opens above the card while the held one would drop before it.
                // A little lower than the end zone, so the open room reads as a gap between
                // cards and not as a second end of the column.
                property real gap: slot.gapOpen ? Theme.sizeDropTarget * 0.9 : 0
                // The card drawn by the board's delegate, made with its map and width at once:
                // made empty and filled after, it would work out every binding twice.
                property Item cardView: null

                property alias held: holder.held

                // The card the keyboard just moved takes the focus where it shows now.
                function takeKeyboard() {
                    if (column.owner.keyboardCard !== slot.cardId)
                        return;
                    column.owner.keyboardCard = "";
                    // Once the list has placed the slot in the window.
                    Qt.callLater(() => holder.forceActiveFocus(Qt.TabFocusReason));
                }

                objectName: "boardCard_" + slot.cardId
                width: cardList.width - 2 * Theme.spaceSM
                height: holder.y + holder.height + Theme.spaceS
                onCardChanged: {
                    if (slot.cardView)
                        slot.cardView.card = slot.card;
                }
                // The column's two outlines follow the room opening here and the one closing.
                onGapOpenChanged: {
                    if (slot.gapOpen) {
                        if (column.closingSlot === slot)
                            column.closingSlot = null;
                        column.openSlot = slot;
                    } else if (column.openSlot === slot) {
                        column.openSlot = null;
                        column.closingSlot = slot;
                    }
                }
                Component.onCompleted: {
                    if (!column.owner.cardDelegate)
                        return;
                    // Beside the press area, not inside it: a button hides what it holds from
                    // accessibility, and the card's texts are what a reader names it by.
                    slot.cardView = column.owner.cardDelegate.createObject(slot, {
                        "card": slot.card,
                        "lifted": false,
                        "y": holder.y,
                        "width": holder.width,
                        "opacity": holder.opacity
                    });
                    slot.cardView.y = Qt.binding(() => holder.y);
                    slot.cardView.width = Qt.binding(() => holder.width);
                    slot.cardView.opacity = Qt.binding(() => holder.opacity);
                    slot.takeKeyboard();
                }
                // A slot kept in place shows another card when one moved within the column.
                onCardIdChanged: slot.takeKeyboard()

                Behavior on gap {
                    NumberAnimation {
                        duration: Motion.reduced ? 0 : 140
                    }
                }
                MouseArea {
                    id: holder

                    property bool held: false

                    objectName: "boardCardArea_" + slot.cardId

                    y: slot.gap + (slot.gapOpen ? Theme.spaceS : 0)
                    width: parent.width
                    height: slot.cardView ? slot.cardView.height : 0
                    // Passed on to the card, which is drawn over the area.
                    opacity: holder.held ? 0.3 : 1
                    pressAndHoldInterval: Theme.motionLongPress
                    // A held card follows the pointer: the lists may not take the drag
                    // over as a scroll.
                    preventStealing: holder.held
                    activeFocusOnTab: true
                    Keys.onPressed: event => column.keyOnCard(event, slot)
                    onActiveFocusChanged: {
                        if (holder.activeFocus) {
                            cardList.positionViewAtIndex(slot.index, ListView.Contain);
                            column.ListView.view.positionViewAtIndex(column.index, ListView.Contain);
                        }
                    }
                    Accessible.role: Accessible.Button
                    Accessible.description: column.owner.movable ? "pindahkan" : ""
                    onClicked: column.owner.cardTapped(slot.card)
                    onPressAndHold: mouse => {
                        if (!column.owner.movable)
                            return;
                        holder.held = true;
                        // For Escape to let go of it.
                        holder.forceActiveFocus(Qt.MouseFocusReason);
                        const at = holder.mapToItem(column.owner, mouse.x, mouse.y);
                        column.floating.start(slot.card, at.x, at.y, mouse.x, mouse.y);
                    }
                    onPositionChanged: mouse => {
                        if (!holder.held)
                            return;
                        const at = holder.mapToItem(column.owner, mouse.x, mouse.y);
                        column.floating.follow(at.x, at.y);
                        column.boardState.update(holder.mapToItem(null, mouse.x, mouse.y).x, column.owner.Window.width);
                    }
                    onReleased: {
                        if (holder.held)
                            column.floating.finish();
                        holder.held = false;
                    }
                    onCanceled: {
                        holder.held = false;
                        column.floating.cancel();
                    }
                }
                // The keyboard focus ring around the card, over the card drawn on the area.
                Rectangle {
                    objectName: "boardFocus_" + slot.cardId
                    x: holder.x - Theme.sizeFocusRing
                    y: holder.y - Theme.sizeFocusRing
                    width: holder.width + 2 * Theme.sizeFocusRing
                    height: holder.height + 2 * Theme.sizeFocusRing
                    visible: holder.activeFocus && !holder.held
                    z: 2
                    radius: Theme.radiusControl + Theme.sizeFocusRing
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }
            }
            footer: Rectangle {
                readonly property bool hovered: column.hovered && column.boardState.hoverAnchor === ""

                objectName: "boardEnd_" + column.columnId
                width: cardList.width - 2 * Theme.spaceSM
                height: hovered ? Theme.sizeDropTarget + Theme.spaceL : column.owner.endZoneHeight
                radius: Theme.radiusControl
                color: hovered ? VeltoColors.tint(column.data_.color ?? VeltoColors.info, 0.12) : Theme.transparent
                border.width: Theme.sizeFieldFocused
                border.color: hovered ? (column.data_.color ?? VeltoColors.info) : Theme.transparent

                Behavior on height {
                    NumberAnimation {
                        duration: Motion.reduced ? 0 : 140
                    }
                }
                Loader {
                    anchors.centerIn: parent
                    active: column.owner.addLabel.length > 0
                    visible: !parent.hovered

                    sourceComponent: TextLinkButton {
                        text: column.owner.addLabel
                        glyph: "add"
                        onClicked: column.owner.addRequested(column.columnId)
                    }
                }
            }
        }
    }
    component Room: Rectangle {
        required property Item slot
        // Where the outline waits while no slot has it.
        required property Item home

        parent: slot ?? home
        visible: slot !== null && slot.gap > 0
        // Not the parent's: a slot that goes leaves the outline without a parent for a moment.
        width: (slot ?? home).width
        height: slot ? slot.gap : 0
        radius: Theme.radiusControl
        color: VeltoColors.tint(VeltoColors.info, 0.1)
        border.width: Theme.sizeFieldFocused
        border.color: VeltoColors.info
    }
    Room {
        objectName: "boardRoom_" + column.columnId
        slot: column.openSlot
        home: column
    }
    Room {
        slot: column.closingSlot
        home: column
    }
    // The one drop target of the column, over all of it.
    DropArea {
        id: cardTarget

        anchors.fill: parent
        keys: ["boardCard"]
        onEntered: drag => column.hoverAt(drag.x, drag.y)
        onPositionChanged: drag => column.hoverAt(drag.x, drag.y)
        onExited: column.boardState.over(column.columnId, undefined, column.floating.card.id)
        onDropped: {
            if (column.hovered)
                column.boardState.drop(column.floating.card, column.columnId, column.allCards, column.boardState.hoverAnchor);
            else
                column.boardState.end();
        }
    }
}
