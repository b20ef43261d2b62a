pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Label and value rows in one card, with an optional title.
SoftCard {
    id: root

    property string title
    // [{label, value}]
    property var rows: []

    innerPadding: Theme.spaceL

    Column {
        width: parent.width
        spacing: Theme.spaceS

        Label {
            visible: root.title.length > 0
            text: root.title
            textFormat: Text.PlainText
            font: Theme.titleSmall
            color: VeltoColors.text
        }
        Repeater {
            model: root.rows

            delegate: RowLayout {
                id: line

                required property var modelData
                required property int index

                width: parent.width
                spacing: Theme.spaceM

                Label {
                    Layout.preferredWidth: Theme.sizeLabelColumn
                    text: line.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
                Label {
                    objectName: root.objectName + "_value_" + line.index
                    Layout.fillWidth: true
                    text: line.modelData.value
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
            }
        }
    }
}
