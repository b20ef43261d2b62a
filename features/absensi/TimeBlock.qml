import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A label over a large clock time, for the hero card's dark gradient.
ColumnLayout {
    id: root

    property string label
    property string value

    spacing: Theme.spaceXxs
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label + " " + root.value

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.sans(12.5, Font.DemiBold, 0)
        color: Theme.fade(Theme.textOnDark, 0.75)
    }
    Label {
        objectName: "timeValue"
        Layout.fillWidth: true
        text: root.value
        textFormat: Text.PlainText
        font: Theme.tabular(Theme.sans(36, Font.ExtraBold, -1))
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 12
        color: Theme.textOnDark
    }
}
