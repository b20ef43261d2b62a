import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Where an assigned task came from: who assigned it, the meeting or source it came from, and a
// button that opens that source.
Rectangle {
    id: root

    // {icon, line, label, button}
    required property var source

    signal opened

    implicitHeight: body.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusCard
    color: VeltoColors.tint(VeltoColors.info, 0.1)

    RowLayout {
        id: body

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceM

        KitIcon {
            Layout.alignment: Qt.AlignTop // qmllint disable
            glyph: root.source.icon ?? ""
            tone: VeltoColors.info
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                objectName: "sourceLine"
                visible: text.length > 0
                width: parent.width
                text: root.source.line ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.labelLarge
                color: VeltoColors.text
            }
            Label {
                visible: text.length > 0
                width: parent.width
                text: root.source.label ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        TextLinkButton {
            objectName: "sourceOpen"
            visible: (root.source.button ?? "").length > 0
            text: root.source.button ?? ""
            flat: true
            onClicked: root.opened()
        }
    }
}
