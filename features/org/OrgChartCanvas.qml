pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Org

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The chart view: the cards where the layout placed them, joined by elbow connectors, inside a
// viewport that pans by dragging and zooms by pinching or the mouse wheel.
Rectangle {
    id: root

    required property OrgStructureState state
    readonly property ChartView view: root.state.chart

    signal profileRequested(string positionId, int holder)

    color: VeltoColors.paper
    clip: true
    onWidthChanged: root.view.viewport = Qt.size(root.width, root.height)
    onHeightChanged: root.view.viewport = Qt.size(root.width, root.height)
    Component.onCompleted: root.view.viewport = Qt.size(root.width, root.height)

    Item {
        id: content

        objectName: "orgChartContent"
        width: root.state.chartSize.width + 2 * root.view.margin
        height: root.state.chartSize.height + 2 * root.view.margin
        transformOrigin: Item.TopLeft
        x: root.view.tx
        y: root.view.ty
        scale: root.view.zoom

        // Links and cards are made for the room around the viewport only: the state moves
        // that window as the chart pans and zooms.
        OrgEdges {
            x: root.view.margin + root.state.paintWindow.x
            y: root.view.margin + root.state.paintWindow.y
            width: root.state.paintWindow.width
            height: root.state.paintWindow.height
            textureSize: Qt.size(Math.ceil(width * root.state.paintScale), Math.ceil(height * root.state.paintScale))
            window: root.state.paintWindow
            edges: root.state.edges
            colour: VeltoColors.line
        }
        Repeater {
            model: root.state.cards

            NodeCard {
                x: root.view.margin + card.x
                y: root.view.margin + card.y
                onHolderHovered: (avatar, text) => tip.follow(avatar, text)
                onToggled: root.state.toggle(card.id)
                onHolderTapped: holder => root.profileRequested(card.id, holder)
            }
        }
    }
    // The tip of the holder under the pointer, over a stand-in for the avatar outside the
    // chart's scale: a tip inside the scaled chart is placed in its units, over the avatar it
    // names, and took the click meant for the avatar.
    Item {
        id: tip

        property Item avatar: null
        property string text

        function follow(avatar: Item, text: string) {
            if (text.length === 0) {
                if (tip.avatar === avatar)
                    tip.text = "";
                return;
            }
            const box = avatar.mapToItem(root, 0, 0, avatar.width, avatar.height);
            tip.x = box.x;
            tip.y = box.y;
            tip.width = box.width;
            tip.height = box.height;
            tip.avatar = avatar;
            tip.text = text;
        }

        // An avatar made away as the chart moved takes its tip with it.
        onAvatarChanged: {
            if (!tip.avatar)
                tip.text = "";
        }
        ToolTip.visible: tip.text.length > 0
        ToolTip.text: tip.text
    }
    DragHandler {
        id: drag

        property point last

        target: null
        // From where the press began: the way up to the drag threshold moves the chart too, so
        // the point grabbed stays under the pointer.
        onActiveChanged: drag.last = drag.centroid.pressPosition
        onCentroidChanged: {
            if (!drag.active)
                return;
            const p = drag.centroid.position;
            root.view.pan(p.x - drag.last.x, p.y - drag.last.y);
            drag.last = p;
        }
    }
    WheelHandler {
        target: null
        onWheel: event => root.view.zoomAt(Math.pow(1.0015, event.angleDelta.y), event.x, event.y)
    }
    PinchHandler {
        id: pinch

        property real last: 1

        target: null
        onActiveChanged: pinch.last = 1
        onActiveScaleChanged: {
            root.view.zoomAt(pinch.activeScale / pinch.last, pinch.centroid.position.x, pinch.centroid.position.y);
            pinch.last = pinch.activeScale;
        }
    }
}
