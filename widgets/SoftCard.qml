import QtQuick
import QtQuick.Controls
import Velto.Core

// The kit's rounded card: its children on a clipped box in a colour, a ripple when it can be
// tapped, and a soft border on the plain surfaces.
Control {
    id: root

    default property alias content: holder.data
    property real innerPadding: 0
    property bool tappable: false
    property bool longPressable: false
    property color tone: VeltoColors.surface
    property real cornerRadius: Theme.radiusCard
    property real outerMargin: 0
    property string accessibleLabel

    signal tapped
    signal longPressed

    readonly property bool plainSurface: Qt.colorEqual(root.tone, VeltoColors.surface) || Qt.colorEqual(root.tone, VeltoColors.surface2)

    padding: root.outerMargin + root.innerPadding
    hoverEnabled: root.tappable
    // A card that can be tapped is reached with Tab and opened with Space or Enter.
    focusPolicy: root.tappable ? Qt.StrongFocus : Qt.NoFocus // qmllint disable
    Keys.onSpacePressed: event => root.activateFromKeys(event)
    Keys.onReturnPressed: event => root.activateFromKeys(event)
    Keys.onEnterPressed: event => root.activateFromKeys(event)
    // At a desk the right button, the menu key or Shift+F10 does what a long press does.
    Keys.onPressed: event => {
        if (root.longPressable && (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)))) {
            event.accepted = true;
            root.longPressed();
        }
    }

    function activateFromKeys(event: KeyEvent) {
        event.accepted = root.tappable;
        if (root.tappable)
            root.tapped();
    }
    Accessible.role: root.tappable && root.accessibleLabel.length > 0 ? Accessible.Button : Accessible.Grouping
    Accessible.name: root.accessibleLabel
    Accessible.onPressAction: root.tapped()

    background: Rectangle {
        x: root.outerMargin
        y: root.outerMargin
        width: root.width - 2 * root.outerMargin
        height: root.height - 2 * root.outerMargin
        radius: root.cornerRadius
        color: root.tone
        border.width: root.plainSurface ? 1 : 0
        border.color: VeltoColors.lineSoft
        clip: true

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: VeltoColors.text
            opacity: tap.pressed ? 0.06 : (root.hovered ? 0.04 : 0)
        }
    }
    contentItem: Item { // qmllint disable
        id: holder

        implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
        implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    }

    TapHandler {
        id: tap

        enabled: root.tappable || root.longPressable
        acceptedButtons: root.longPressable ? Qt.LeftButton | Qt.RightButton : Qt.LeftButton // qmllint disable
        onTapped: (point, button) => {
            if (button === Qt.RightButton)
                root.longPressed();
            else if (root.tappable)
                root.tapped();
        }
        onLongPressed: if (root.longPressable)
            root.longPressed()
    }
}
