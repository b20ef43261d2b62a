import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A switch row of the options form: on when the option is exactly true.
RowLayout {
    id: root

    required property var screen
    property string key
    property string title
    property string subtitle

    spacing: Theme.spaceM

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceXxs

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.title
            font: Theme.bodyMedium
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: root.subtitle.length > 0
            text: root.subtitle
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
    }
    KitSwitch {
        objectName: "option_" + root.key
        checked: root.screen.options[root.key] === true
        Accessible.name: root.title
        onToggled: root.screen.setOption(root.key, checked)
    }
}
