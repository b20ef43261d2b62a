import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One visibility choice of the access sheet as a large tile: the chosen one has a tinted ground,
// a thicker accent border and a check at its end.
ItemDelegate {
    id: root

    property string glyph
    property string label
    property string subtitle
    property bool chosen: false

    objectName: "visibility_" + root.label
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceM
    Accessible.role: Accessible.RadioButton
    Accessible.name: root.label
    Accessible.description: root.subtitle
    Accessible.checkable: true
    Accessible.checked: root.chosen
    Accessible.selected: root.chosen

    background: Rectangle {
        objectName: root.objectName + "_ground"
        radius: Theme.radiusControl
        color: root.chosen ? Qt.alpha(Theme.accent, VeltoColors.isDark ? 0.16 : 0.08) : (root.down ? Theme.pressed : (root.hovered ? Theme.hover : Theme.transparent))
        border.width: root.visualFocus ? Theme.sizeFocusRing : (root.chosen ? Theme.sizeOutlineStrong : Theme.sizeHairline)
        border.color: root.visualFocus ? Theme.focusRing : (root.chosen ? Theme.accent : VeltoColors.line)

        Behavior on color {
            ColorAnimation {
                duration: Theme.motionNormal
            }
        }
        Behavior on border.width {
            NumberAnimation {
                duration: Theme.motionNormal
            }
        }
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: Theme.sizeTap * 0.75
            Layout.preferredHeight: Theme.sizeTap * 0.75
            radius: Theme.radiusSmall
            color: Qt.alpha(root.chosen ? Theme.accent : VeltoColors.ink3, VeltoColors.isDark ? 0.16 : 0.1)

            KitIcon {
                anchors.centerIn: parent
                glyph: root.glyph
                size: Theme.sizeIconSmall
                tone: root.chosen ? Theme.accent : VeltoColors.ink3
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        KitIcon {
            objectName: root.objectName + "_check"
            visible: root.chosen
            glyph: "check_circle"
            size: Theme.sizeIcon
            tone: Theme.accent
            Accessible.ignored: true
        }
    }
}
