import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// One section of the minutes: a heading and its lines, with bullets or as plain text.
ColumnLayout {
    id: root

    property string title
    property var lines: []
    property bool bullets: true

    spacing: Theme.spaceXs

    SectionHeader {
        Layout.fillWidth: true
        title: root.title
    }
    Repeater {
        model: root.lines

        Label {
            required property string modelData

            Layout.fillWidth: true
            text: (root.bullets ? "• " : "") + modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.text
        }
    }
}
