import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One banner of the administration list: thumbnail, title, status and target pills and the
// on/off switch; a long press and a drag, or Alt with an arrow key, moves it to another place in
// the order.
Item {
    id: root

    required property var modelData
    required property int index
    required property int rowCount

    signal open(string id)
    signal toggle(string id)
    signal moved(int from, int to)

    function focusCard() {
        card.forceActiveFocus(Qt.TabFocusReason); // qmllint disable
    }

    objectName: "bannerRow_" + root.modelData.id
    implicitHeight: card.implicitHeight
    z: drag.active ? 2 : 0

    SoftCard {
        id: card

        objectName: "bannerRowCard"
        width: root.width
        y: drag.active ? drag.translation.y : 0
        innerPadding: Theme.spaceM
        tappable: true
        accessibleLabel: root.modelData.title
        onTapped: root.open(root.modelData.id)
        // The keyboard's way to the drag: Alt with an arrow moves the focused banner one place.
        Keys.onPressed: event => {
            if (!(event.modifiers & Qt.AltModifier) || (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down))
                return;
            event.accepted = true;
            const to = root.index + (event.key === Qt.Key_Up ? -1 : 1);
            if (to >= 0 && to < root.rowCount)
                root.moved(root.index, to > root.index ? to + 1 : to);
        }

        Row {
            width: parent.width
            spacing: Theme.spaceM

            DiagonalGradient {
                width: 92
                height: 48
                radius: Theme.radiusNote
                startColor: root.modelData.gradientStart
                endColor: root.modelData.gradientEnd
                clip: true

                Image {
                    id: thumbnail

                    anchors.fill: parent
                    visible: status === Image.Ready
                    source: root.modelData.imageUrl
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                CornerCover {
                    visible: thumbnail.visible
                    cornerRadius: Theme.radiusNote
                    backdrop: card.tone
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 92 - toggle.width - 2 * Theme.spaceM
                spacing: Theme.spaceXs

                Label {
                    objectName: "bannerRowTitle"
                    width: parent.width
                    text: root.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Flow {
                    width: parent.width
                    spacing: Theme.spaceXs

                    Repeater {
                        model: root.modelData.pills

                        delegate: Pill {
                            required property var modelData

                            text: modelData.text
                            tone: modelData.tone === "ok" ? UiKit.Ok : modelData.tone === "info" ? UiKit.Info : modelData.tone === "warn" ? UiKit.Warn : modelData.tone === "kraft" ? UiKit.Kraft : UiKit.Neutral
                        }
                    }
                }
            }
            KitSwitch {
                id: toggle

                objectName: "bannerRowSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: root.modelData.active
                Accessible.name: "Aktif"
                onToggled: {
                    root.toggle(root.modelData.id);
                    toggle.checked = Qt.binding(() => root.modelData.active);
                }
            }
        }
    }
    DragHandler {
        id: drag

        target: null
        yAxis.enabled: true
        xAxis.enabled: false
        onActiveChanged: {
            if (drag.active)
                return;
            const rows = Math.round(drag.translation.y / (root.height + Theme.spaceS));
            const to = Math.max(0, Math.min(root.rowCount - 1, root.index + rows));
            if (to !== root.index)
                root.moved(root.index, to > root.index ? to + 1 : to);
        }
    }
}
