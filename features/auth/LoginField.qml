import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A text field of the login form: a leading icon, the theme's outline (primary and thicker while
// focused), an optional control at its end, and its label inside the field that floats up onto
// the outline while the field has the focus or a text (the hint shows only then).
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

    readonly property bool floating: input.activeFocus || input.text.length > 0

    spacing: 0

    TextField {
        id: input

        Layout.fillWidth: true
        leftPadding: root.icon.length > 0 ? Theme.spaceL + Theme.sizeIconSmall + Theme.spaceS : Theme.spaceL
        rightPadding: Theme.spaceL + trailingHolder.width
        topPadding: Theme.spaceL - 1
        bottomPadding: Theme.spaceL - 1
        color: input.enabled ? VeltoColors.text : VeltoColors.faint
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
            color: VeltoColors.surface
            border.width: input.activeFocus ? Theme.sizeFieldFocused : Theme.sizeHairline
            border.color: !input.enabled ? VeltoColors.lineSoft : input.activeFocus ? Theme.primary : VeltoColors.line
        }

        // The hint, while the label floats over an empty field. The style's own placeholder
        // hides in a focused centred field, where the code's hint matters most.
        Label {
            objectName: root.fieldName + "Hint"
            anchors.fill: parent
            leftPadding: input.leftPadding
            rightPadding: input.rightPadding
            visible: root.floating && input.text.length === 0 && root.hint.length > 0
            text: root.hint
            textFormat: Text.PlainText
            horizontalAlignment: input.horizontalAlignment
            verticalAlignment: Text.AlignVCenter
            color: VeltoColors.faint
            font: input.font
        }
        // The label: in the field's text line while it rests, on the outline while it floats,
        // over a cut-out of the field's colour so the outline does not run through it.
        Rectangle {
            id: labelBox

            readonly property real restX: input.horizontalAlignment === Text.AlignHCenter ? (input.width - width) / 2 : input.leftPadding - Theme.spaceXs
            readonly property real floatX: input.horizontalAlignment === Text.AlignHCenter ? (input.width - width) / 2 : Theme.spaceM

            x: root.floating ? labelBox.floatX : labelBox.restX
            y: root.floating ? -height / 2 : (input.height - height) / 2
            width: Math.min(fieldLabel.implicitWidth + 2 * Theme.spaceXs, input.width - 2 * Theme.spaceM)
            height: fieldLabel.implicitHeight
            color: root.floating ? VeltoColors.surface : Theme.transparent

            Behavior on x {
                NumberAnimation {
                    duration: Theme.motionFast
                }
            }
            Behavior on y {
                NumberAnimation {
                    duration: Theme.motionFast
                }
            }

            Label {
                id: fieldLabel

                objectName: root.fieldName + "Label"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * Theme.spaceXs)
                text: root.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.floating ? VeltoColors.text : VeltoColors.muted
                font: root.floating ? Theme.floatingLabel : Theme.fieldLabel
                Accessible.ignored: true
            }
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
