import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A text field of the login form: its label above, a leading icon, the theme's outline (primary
// and thicker while focused) and an optional control at its end.
ColumnLayout {
    id: root

    property alias text: input.text
    property alias fieldName: input.objectName
    property alias echoMode: input.echoMode
    property int inputMethodHints: 0
    property alias fieldAlignment: input.horizontalAlignment
    property alias fieldFont: input.font
    property alias fieldEnabled: input.enabled
    property string label
    property string icon
    property string hint
    default property alias trailing: trailingHolder.data

    signal textEdited
    signal accepted

    function focusField() {
        input.forceActiveFocus();
    }

    spacing: Theme.spaceXs

    Label {
        objectName: root.fieldName + "Label"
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
        selectedTextColor: VeltoColors.text
        inputMethodHints: root.inputMethodHints // qmllint disable
        Accessible.name: root.label
        onTextEdited: root.textEdited()
        onAccepted: root.accepted()

        background: Rectangle {
            implicitHeight: Theme.sizeFilledButton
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
            width: children.length > 0 ? children[0].implicitWidth : 0
            height: children.length > 0 ? children[0].implicitHeight : 0
        }
    }
}
