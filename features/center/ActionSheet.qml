pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A list of actions in a bottom sheet: each row an optional icon, its label, an optional second
// line and a check mark when selected; danger rows in the error colour. finished carries the
// tapped row's id, undefined when the sheet was dismissed.
VeltoSheet {
    id: root

    // [{id, label, subtitle, icon, danger, selected}]
    property var rows: []

    // A long list scrolls inside the sheet instead of covering the whole window.
    maxHeight: root.parent ? root.parent.height * 0.8 : Theme.windowHeight * 0.8

    Repeater {
        // A count: the row's own properties share the rows' names.
        model: root.rows.length

        delegate: ItemDelegate {
            id: row

            required property int index
            // Rows replaced by a shorter list reach a delegate that is about to go before the
            // repeater drops it: an empty row then, not an error.
            readonly property var modelData: root.rows[row.index] ?? ({})
            readonly property string label: row.modelData.label ?? ""
            readonly property color tone: row.modelData.danger ? VeltoColors.bad : VeltoColors.text

            objectName: "sheetRow_" + row.label
            x: Theme.spaceS
            width: root.width - 2 * Theme.spaceS
            leftPadding: Theme.spaceL
            rightPadding: Theme.spaceL
            Accessible.name: row.label
            onClicked: root.closeWith(row.modelData.id)

            background: Rectangle {
                radius: Theme.radiusControl
                color: row.down ? Theme.pressed : row.hovered || row.visualFocus ? Theme.hover : Theme.transparent
                border.width: row.visualFocus ? Theme.sizeFocusRing : 0
                border.color: Theme.focusRing
            }
            contentItem: RowLayout {
                spacing: Theme.spaceML

                KitIcon {
                    visible: (row.modelData.icon ?? "").length > 0
                    glyph: row.modelData.icon ?? ""
                    tone: row.modelData.danger ? VeltoColors.bad : (row.modelData.color ?? VeltoColors.text)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: row.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: row.tone
                        font: Theme.listTitle
                    }
                    Label {
                        visible: (row.modelData.subtitle ?? "").length > 0
                        Layout.fillWidth: true
                        text: row.modelData.subtitle ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
                KitIcon {
                    visible: row.modelData.selected === true
                    glyph: "check"
                    tone: Theme.accent
                }
            }
        }
    }
}
