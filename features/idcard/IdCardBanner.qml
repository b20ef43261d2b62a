import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One warning above the card: {glyph, role, text, action, actionLabel}.
Rectangle {
    id: root

    required property var banner
    readonly property color tone: root.banner.role === "danger" ? VeltoColors.bad : root.banner.role === "warning" ? VeltoColors.warn : VeltoColors.info

    signal activated(string action)

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusNote
    color: VeltoColors.tint(root.tone)
    border.width: 1
    border.color: VeltoColors.tint(root.tone, 0.3)

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceM

        KitIcon {
            Layout.alignment: Qt.AlignTop
            glyph: root.banner.glyph
            tone: root.tone
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                Layout.fillWidth: true
                text: root.banner.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.bodySmall
            }
            TextLinkButton {
                visible: root.banner.actionLabel !== ""
                text: root.banner.actionLabel
                onClicked: root.activated(root.banner.action)
            }
        }
    }
}
