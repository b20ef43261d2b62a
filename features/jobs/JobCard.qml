import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One posting on the board: title with its status, place and kind, summary and closing day.
SoftCard {
    id: root

    required property var posting

    tappable: true
    accessibleLabel: root.posting.title
    implicitHeight: body.implicitHeight + 2 * Theme.spaceL

    ColumnLayout {
        id: body

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceXs

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: root.posting.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Badge2 {
                visible: root.posting.badge !== ""
                text: root.posting.badge
                tone: root.posting.badgeTone
            }
        }
        RowLayout {
            visible: root.posting.place !== ""
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "place"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
            Label {
                Layout.fillWidth: true
                text: root.posting.place
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root.posting.summary !== ""
            text: root.posting.summary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.bodyMedium
            color: VeltoColors.ink3
        }
        RowLayout {
            visible: root.posting.closes !== ""
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "calendar_today"
                size: Theme.sizeIconSmall
                tone: VeltoColors.muted
            }
            Label {
                text: root.posting.closes
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}
