import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core

// A ready-made board card: an accent strip, the title, an optional subtitle and a row of chips;
// a stronger shadow while it is lifted.
Rectangle {
    id: root

    property string title
    property string subtitle
    property color accent: VeltoColors.accentCenter
    property bool lifted: false
    default property alias chips: chipRow.data

    implicitHeight: content.implicitHeight + 22
    radius: 14
    color: VeltoColors.surface
    border.width: VeltoColors.isDark ? 1 : 0
    border.color: VeltoColors.lineSoft
    clip: true

    Rectangle {
        width: 4
        height: parent.height
        color: root.accent
    }
    ColumnLayout {
        id: content

        x: 16
        y: 11
        width: root.width - 28
        spacing: 3

        Label {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            lineHeight: 1.3
            color: VeltoColors.text
            font.pointSize: 14
            font.weight: Font.Bold
        }
        Label {
            visible: root.subtitle.length > 0
            Layout.fillWidth: true
            text: root.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: VeltoColors.muted
            font.pointSize: 12
        }
        Flow {
            id: chipRow

            visible: chipRow.children.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 5
            spacing: 6
        }
    }
}
