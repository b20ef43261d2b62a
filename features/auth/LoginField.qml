import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A text field of the login form: its label above, a leading icon, the theme's outline (primary
// and thicker while focused) and an optional control at its end.
ColumnLayout {
    id: root

    property alias field: input
    property alias text: input.text
    property string label
    property string icon
    property string hint
    default property alias trailing: trailingHolder.data

    spacing: Theme.spaceXs

    Label {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: input.activeFocus ? VeltoColors.text : VeltoColors.muted
        font: input.activeFocus ? Theme.floatingLabel : Theme.fieldLabel
    }

    TextField {
        id: input

        Layout.fillWidth: true
        leftPadding: root.icon.length > 0 ? Theme.spaceL + Theme.sizeIconSmall + Theme.spaceS : Theme.spaceL
        rightPadding: Theme.spaceL + trailingHolder.width
        topPadding: Theme.spaceL - 1
        bottomPadding: Theme.spaceL - 1
        placeholderText: root.hint
        placeholderTextColor: VeltoColors.faint
        color: VeltoColors.text
        font: Theme.bodyMedium
        selectionColor: Theme.fade(Theme.accent, 0.28)
        Accessible.name: root.label

        background: Rectangle {
            radius: Theme.radiusControl
            color: input.enabled ? VeltoColors.surface : VeltoColors.paper2
            border.width: input.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
            border.color: !input.enabled ? VeltoColors.lineSoft : input.activeFocus ? Theme.primary : VeltoColors.line
        }

        KitIcon {
            visible: root.icon.length > 0
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.icon
            size: Theme.sizeIconSmall
            tone: VeltoColors.muted
        }
        Item {
            id: trailingHolder

            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceXs
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
