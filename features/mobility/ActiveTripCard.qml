import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither the layouts' attached alignment nor Connections here.
// qmllint disable

// The user's open trip: running, paused or paused automatically, its purpose, the distance so
// far, the colleagues asking to ride along, the fixes waiting for upload and any location problem.
SoftCard {
    id: root

    // The hub's activeCard: {paused, title, purpose, distance, note, warning, rideText}.
    required property var card

    objectName: "activeTripCard"
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 2 * Theme.spaceL
    // The palette's ink turns light in the dark theme; the card keeps its dark face there.
    tone: VeltoColors.isDark ? Theme.deepInk : VeltoColors.ink
    tappable: true
    accessibleLabel: root.card.title

    ColumnLayout {
        id: column

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitIcon {
                glyph: root.card.paused ? "pause_circle" : "navigation"
                tone: Theme.accent
            }
            Label {
                Layout.fillWidth: true
                text: root.card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleMediumBold
                color: Theme.lightInk
            }
            Pill {
                visible: root.card.rideText.length > 0
                text: root.card.rideText
                tone: UiKit.Warn
            }
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.card.purpose
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: Theme.lightInk
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            Label {
                objectName: "activeTripDistance"
                text: root.card.distance
                textFormat: Text.PlainText
                font: Theme.headlineSmall
                color: Theme.lightInk
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: root.card.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: Theme.textOnDarkMuted
            }
        }
        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.card.warning
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: Qt.lighter(VeltoColors.bad, 1.6)
        }
    }
}
