import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A soft notice across the screen: an icon, a text and an optional action on the right.
Rectangle {
    id: root

    property string glyph
    property string text
    property string actionLabel

    signal action

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusCard
    color: VeltoColors.infoSoft

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceM

        KitIcon {
            glyph: root.glyph
            tone: VeltoColors.info
            Accessible.ignored: true
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        TextLinkButton {
            visible: root.actionLabel.length > 0
            text: root.actionLabel
            onClicked: root.action()
        }
    }
}
