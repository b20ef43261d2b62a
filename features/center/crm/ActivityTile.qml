import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// One activity on a timeline: the kind's dot with the connector to the next tile, the kind, the
// client, how long ago, the note and who logged it. A tile that opens something is reached with
// Tab and opened with Enter or Space; at a desk the right button does what a long press does.
Control {
    id: root

    // {kind, icon, color, client, ago, full, note, footer}
    required property var tile
    property bool last: false
    property bool deletable: false
    // Whether a tap opens something (the client's page).
    property bool tappable: false

    signal tapped
    signal deleteRequested

    implicitHeight: body.implicitHeight + Theme.spaceM
    hoverEnabled: root.tappable
    focusPolicy: root.tappable ? Qt.StrongFocus : Qt.NoFocus // qmllint disable
    Keys.onSpacePressed: event => root.activateFromKeys(event)
    Keys.onReturnPressed: event => root.activateFromKeys(event)
    Keys.onEnterPressed: event => root.activateFromKeys(event)
    Accessible.role: root.tappable ? Accessible.Button : Accessible.Grouping
    Accessible.name: root.tile.kind + (root.tile.client.length > 0 ? " · " + root.tile.client : "") + ": " + root.tile.note
    Accessible.onPressAction: {
        if (root.tappable)
            root.tapped();
    }

    function activateFromKeys(event: KeyEvent) {
        event.accepted = root.tappable;
        if (root.tappable)
            root.tapped();
    }

    Rectangle {
        visible: root.tappable
        x: -Theme.spaceXs
        width: root.width + 2 * Theme.spaceXs
        height: root.height
        radius: Theme.radiusNote
        color: VeltoColors.text
        opacity: tapper.pressed ? 0.06 : (root.hovered ? 0.04 : 0)
    }

    Rectangle {
        visible: !root.last
        x: Theme.sizeRowIcon / 2 - width / 2
        y: Theme.sizeRowIcon
        width: 2
        height: root.height - Theme.sizeRowIcon
        color: VeltoColors.lineSoft
    }
    Rectangle {
        width: Theme.sizeRowIcon
        height: Theme.sizeRowIcon
        radius: width / 2
        color: VeltoColors.tint(root.tile.color)
        Accessible.ignored: true

        CenterIcon {
            anchors.centerIn: parent
            name: root.tile.icon
            tone: root.tile.color
        }
    }
    ColumnLayout {
        id: body

        x: Theme.sizeRowIcon + Theme.spaceM
        width: root.width - x
        spacing: Theme.spaceXxs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            // The kind in its colour, whole (the kinds are short words), then the client in the
            // text colour, cut when the line is full.
            Label {
                Layout.preferredWidth: Math.ceil(implicitWidth)
                text: root.tile.kind
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: root.tile.color
            }
            Label {
                id: client

                visible: root.tile.client.length > 0
                Layout.fillWidth: true
                text: " · " + root.tile.client
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: VeltoColors.text
                elide: Text.ElideRight
            }
            Item {
                visible: !client.visible
                Layout.fillWidth: true
            }
            Label {
                text: root.tile.ago
                textFormat: Text.PlainText
                font: Theme.labelSmall
                color: VeltoColors.muted
                ToolTip.text: root.tile.full
                ToolTip.visible: agoHover.hovered

                HoverHandler {
                    id: agoHover
                }
            }
            KitToolButton {
                visible: root.deletable
                contentItem: CenterIcon {
                    name: "delete_outline"
                    tone: VeltoColors.muted
                }
                ToolTip.text: "Hapus aktivitas"
                ToolTip.visible: hovered
                Accessible.name: "Hapus aktivitas"
                onClicked: root.deleteRequested()
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.tile.note
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            visible: text.length > 0
            Layout.fillWidth: true
            text: root.tile.footer
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
            elide: Text.ElideRight
        }
    }
    TapHandler {
        id: tapper

        acceptedButtons: root.deletable ? Qt.LeftButton | Qt.RightButton : Qt.LeftButton // qmllint disable
        onTapped: (point, button) => {
            if (button === Qt.RightButton)
                root.deleteRequested();
            else
                root.tapped();
        }
        onLongPressed: {
            if (root.deletable)
                root.deleteRequested();
        }
    }
    HoverHandler {
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor // qmllint disable
    }
}
