import QtQml
import QtQuick
import Velto.Core

// The arrows' delegates reach the row by id.
// qmllint disable unqualified

// A sideways-scrolling row of chips. When the chips do not fit, a mouse has no sideways gesture
// to reach the hidden ones, so the row also scrolls with the wheel, shows a round arrow over a
// fade at each end that has more chips behind it, and brings a chip that takes the keyboard
// focus into view.
Item {
    id: root

    property alias model: list.model
    property alias delegate: list.delegate
    // The space before the first chip and after the last one.
    property real margin: Theme.spaceL
    // What the row sits on, for the fades under the arrows.
    property color backdrop: VeltoColors.paper
    readonly property alias view: list
    readonly property bool overflows: list.contentWidth + 2 * root.margin > list.width + 1
    readonly property bool moreBefore: root.overflows && list.contentX > list.originX - root.margin + 1
    readonly property bool moreAfter: root.overflows && list.contentX + list.width < list.originX + list.contentWidth + root.margin - 1

    // Scrolls by dx pixels (right when above 0), stopping at either end.
    function scrollBy(dx: real) {
        if (!root.overflows)
            return;
        // While some chips are unbuilt the list only estimates its extent, and its origin moves
        // as it builds them: the ends are taken from the list laid out afresh, from its origin,
        // and never behind where the row stands in the way it goes.
        list.forceLayout();
        const first = Math.min(list.contentX, list.originX - root.margin);
        const last = Math.max(list.contentX, list.originX + list.contentWidth + root.margin - list.width);
        list.contentX = Math.max(first, Math.min(last, list.contentX + dx));
    }

    // Scrolls just enough for the item (a chip of this row) to show whole, clear of the arrows.
    function reveal(item: Item) {
        const left = item.mapToItem(list, 0, 0).x;
        const room = Theme.sizeChip + Theme.spaceS;
        if (left < room)
            root.scrollBy(left - room);
        else if (left + item.width > list.width - room)
            root.scrollBy(left + item.width - list.width + room);
    }

    implicitHeight: 48

    ListView {
        id: list

        objectName: "chipRowList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: Theme.spaceS
        leftMargin: root.margin
        rightMargin: root.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Every chip of a row is made at once (a row holds tens, not thousands): the keyboard's
        // Tab chain follows the order delegates were made in, which is the row's order only when
        // none is made later, on scrolling.
        cacheBuffer: 20000

        WheelHandler {
            enabled: root.overflows
            onWheel: event => {
                const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y;
                root.scrollBy(-delta / 120 * 3 * Theme.sizeChip);
            }
        }
    }
    Repeater {
        model: [
            {
                "after": false,
                "glyph": "chevron_left",
                "name": "Geser ke kiri"
            },
            {
                "after": true,
                "glyph": "chevron_right",
                "name": "Geser ke kanan"
            }
        ]

        Item {
            id: end

            required property var modelData

            anchors.right: end.modelData.after ? root.right : undefined
            width: Theme.sizeChip + Theme.spaceL
            height: root.height
            visible: end.modelData.after ? root.moreAfter : root.moreBefore

            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: end.modelData.after ? Theme.fade(root.backdrop, 0) : root.backdrop
                    }
                    GradientStop {
                        position: 0.45
                        color: root.backdrop
                    }
                    GradientStop {
                        position: 1
                        color: end.modelData.after ? root.backdrop : Theme.fade(root.backdrop, 0)
                    }
                }
            }
            RoundIconButton {
                objectName: end.modelData.after ? "chipRowNext" : "chipRowPrevious"
                anchors.verticalCenter: parent.verticalCenter
                x: end.modelData.after ? parent.width - width - Theme.spaceXs : Theme.spaceXs
                width: Theme.sizeChip
                height: Theme.sizeChip
                glyph: end.modelData.glyph
                iconSize: Theme.sizeIconSmall
                tooltip: end.modelData.name
                onClicked: root.scrollBy((end.modelData.after ? 1 : -1) * list.width * 0.6)
                focusPolicy: Qt.NoFocus // qmllint disable
            }
        }
    }
    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem;
            if (item === null || !root.overflows)
                return;
            for (let above = item.parent; above !== null; above = above.parent) {
                if (above === list.contentItem) {
                    root.reveal(item);
                    return;
                }
            }
        }
    }
}
