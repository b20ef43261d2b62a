import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A button of the kit: filled in a colour of its own (WhatsApp green, the accent)
// or outlined on the surface, with an icon, a letter mark or a spinner before its label.
Button {
    id: root

    // Filled in fill with label colour ink; outlined when fill is transparent.
    property color fill: Theme.transparent
    property color ink: VeltoColors.text
    property string glyph
    // A letter drawn in place of the icon (the provider's initial) and its colour.
    property string mark
    property color markTone: Theme.google
    property bool busy: false
    property real buttonHeight: Theme.sizeFilledButton
    // The outlined form's border, and the size of the icon before the label.
    property color outline: VeltoColors.line
    property real iconSize: Theme.sizeIconSmall
    // The icon's colour: the label's unless the icon carries a meaning of its own.
    property color iconTone: root.ink

    readonly property bool outlined: root.fill.a === 0

    hoverEnabled: true
    implicitHeight: root.buttonHeight
    // Material keeps room for a shadow above and below its buttons; these have none.
    topInset: 0
    bottomInset: 0
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    // Switched off, a filled button turns paper2 with faint ink, an outlined one keeps its ground
    // with faint ink and a soft outline (the theme's disabled buttons).
    readonly property color shownInk: root.enabled ? root.ink : Theme.disabledInk

    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        objectName: "kitButtonGround"
        radius: Theme.radiusControl
        color: root.outlined ? VeltoColors.surface : root.enabled ? root.fill : VeltoColors.paper2
        border.width: root.outlined ? Theme.sizeHairline : 0
        border.color: root.enabled ? root.outline : VeltoColors.lineSoft

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: root.enabled
            // The theme's hover and press fills on the surface; a shade of near-black on a fill.
            color: root.outlined ? (root.down ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent) : root.down ? Theme.fade(Theme.nearBlack, 0.12) : root.hovered ? Theme.fade(Theme.nearBlack, 0.06) : Theme.transparent
        }
    }

    contentItem: Item { // qmllint disable
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: Theme.spaceS + Theme.spaceXxs

            Item {
                width: root.iconSize
                height: root.iconSize
                anchors.verticalCenter: parent.verticalCenter
                visible: root.busy || root.glyph.length > 0 || root.mark.length > 0

                BusyIndicator {
                    anchors.fill: parent
                    padding: 0
                    visible: root.busy
                    running: root.busy
                }
                KitIcon {
                    anchors.centerIn: parent
                    visible: !root.busy && root.glyph.length > 0
                    glyph: root.glyph
                    size: root.iconSize
                    tone: root.enabled ? root.iconTone : Theme.disabledInk
                }
                Text {
                    anchors.centerIn: parent
                    visible: !root.busy && root.mark.length > 0
                    text: root.mark
                    textFormat: Text.PlainText
                    color: root.enabled ? root.markTone : Theme.disabledInk
                    font: Theme.titleLarge
                    Accessible.ignored: true
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                objectName: "kitButtonLabel"
                text: root.text
                textFormat: Text.PlainText
                color: root.shownInk
                // A filled button's label is set as the theme's filled buttons are.
                font: root.outlined ? Theme.outlinedButton : Theme.filledButton
                elide: Text.ElideRight
            }
        }
    }
}
