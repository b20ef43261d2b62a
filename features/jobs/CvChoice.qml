import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One CV choice of the application form: a radio mark, a bold title and an optional subtitle.
AbstractButton {
    id: root

    property string title
    property string subtitle
    property bool chosen: false

    signal choose

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    checkable: false
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.title
    Accessible.checked: root.chosen
    onClicked: root.choose()

    background: Rectangle {
        radius: Theme.radiusControl
        color: VeltoColors.surface
        border.width: root.chosen ? Theme.sizeOutlineStrong : Theme.sizeHairline
        border.color: root.chosen ? VeltoColors.text : VeltoColors.line
    }
    contentItem: RowLayout {
        id: row

        spacing: Theme.spaceM

        KitIcon {
            Layout.leftMargin: Theme.spaceM
            glyph: root.chosen ? "radio_button_checked" : "radio_button_unchecked"
            tone: root.chosen ? VeltoColors.text : VeltoColors.muted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}
