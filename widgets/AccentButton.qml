import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The brand-orange filled button; a spinner stands in for the icon while busy. Enabled only
// with an action and when not busy. Its label is drawn as written ("&" included).
Button {
    id: root

    property string glyph
    property bool hasAction: true
    property bool busy: false
    property bool fullWidth: true
    // The label's and icon's colour while enabled.
    property color ink: Theme.textOnAccent

    enabled: root.hasAction && !root.busy
    hoverEnabled: true
    implicitHeight: Theme.sizeFilledButton
    // Material keeps room for a shadow above and below its buttons; these have none.
    topInset: 0
    bottomInset: 0
    leftPadding: Theme.sizeButtonPadding
    rightPadding: Theme.sizeButtonPadding
    Layout.fillWidth: root.fullWidth

    // Return and Enter press it as Space does.
    Keys.onReturnPressed: event => UiKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => UiKit.pressFromKeys(root, event)

    background: Rectangle {
        radius: Theme.radiusControl
        color: root.enabled || root.busy ? Theme.accent : VeltoColors.paper2

        // Hovered and pressed, a shade of the near-black ink over the orange.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: !root.enabled ? Theme.transparent : root.down ? Theme.fade(Theme.nearBlack, 0.12) : root.hovered ? Theme.fade(Theme.nearBlack, 0.06) : Theme.transparent
        }
    }
    contentItem: Item { // qmllint disable
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: Theme.spaceS

            // The label's ink on the orange: the style's spinner turns in the window's accent,
            // the orange itself, and would not show on the button.
            ArcSpinner {
                objectName: "accentSpinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.busy
                running: root.busy
                width: Theme.sizeSpinnerSmall
                height: Theme.sizeSpinnerSmall
                stroke: 2
                tone: root.ink
                backdrop: Theme.accent
            }
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.busy && root.glyph.length > 0
                glyph: root.glyph
                size: 19
                tone: label.color
            }
            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                color: root.enabled || root.busy ? root.ink : VeltoColors.faint
                font: Theme.filledButton
            }
        }
    }
}
