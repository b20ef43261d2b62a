import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The header row of the meeting sheets: title, optional subtitle, optional trailing control.
Item {
    id: root

    property string title
    property string subtitle
    default property alias trailing: trailingRow.data

    implicitHeight: column.implicitHeight + Theme.spaceM
    implicitWidth: 320

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: trailingRow.left
        anchors.leftMargin: Theme.spaceXl
        anchors.rightMargin: Theme.spaceM
        spacing: Theme.spaceXxs

        Label {
            objectName: "sheetTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font: Theme.titleLarge
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            visible: root.subtitle.length > 0
            text: root.subtitle
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
    }
    Row {
        id: trailingRow

        anchors.right: parent.right
        anchors.rightMargin: Theme.spaceM
    }
}
