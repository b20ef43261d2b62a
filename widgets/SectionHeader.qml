import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A section's heading with an optional text action at the right; the 48-high action eats into
// the row's top and bottom padding.
Control {
    id: root

    property string title
    property string actionLabel
    property real padLeft: 0
    property real padTop: 0
    property real padRight: 0
    property real padBottom: 0

    signal action

    readonly property bool hasAction: root.actionLabel.length > 0

    leftPadding: root.padLeft
    rightPadding: root.padRight
    topPadding: UiKit.sectionPadding(root.padTop, root.hasAction)
    bottomPadding: UiKit.sectionPadding(root.padBottom, root.hasAction)

    contentItem: RowLayout {
        spacing: 0

        Label {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: VeltoColors.text
            font: Theme.titleLarge
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
        }
        KitTextButton {
            objectName: "sectionAction"
            visible: root.hasAction
            flat: true
            leftPadding: Theme.spaceSM
            rightPadding: Theme.spaceSM
            topPadding: 0
            bottomPadding: 0
            implicitHeight: 48
            implicitWidth: Math.max(48, contentItem.implicitWidth + 2 * Theme.spaceSM)
            onClicked: root.action()
            contentItem: Label {
                text: root.actionLabel
                textFormat: Text.PlainText
                color: root.enabled ? VeltoColors.tabDark : VeltoColors.faint
                font: Theme.textButton
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
