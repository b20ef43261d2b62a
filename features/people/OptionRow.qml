import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One choice of a filter sheet, with a tick when it is the current one.
KitItemDelegate {
    id: root

    property string label
    property string detail
    property bool selected: false

    signal chosen

    leftPadding: Theme.spaceXl
    rightPadding: Theme.spaceXl
    Accessible.name: root.label
    onClicked: root.chosen()

    contentItem: RowLayout {
        spacing: Theme.spaceM

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodyLarge
                color: VeltoColors.text
            }
            Label {
                visible: root.detail.length > 0
                text: root.detail
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
            }
        }
        KitIcon {
            visible: root.selected
            glyph: Theme.iconCheck
            tone: VeltoColors.tabDark
            Accessible.name: "Dipilih"
        }
    }
}
