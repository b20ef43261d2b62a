import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// The app bar of a profile page: back, the title and an optional text action with its spinner.
Rectangle {
    id: root

    property string title
    property string actionLabel
    property bool busy: false

    signal back
    signal action

    implicitHeight: Theme.sizeTap + Theme.spaceM
    color: VeltoColors.paper

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceXs
        anchors.rightMargin: Theme.spaceL

        KitToolButton {
            objectName: "profileBack"
            contentItem: KitIcon {
                glyph: Theme.iconBack
                size: Theme.sizeIcon
                tone: VeltoColors.text
            }
            ToolTip.visible: hovered
            ToolTip.text: "Kembali"
            Accessible.name: "Kembali"
            onClicked: root.back()
        }
        Label {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.appBarTitle
            Accessible.role: Accessible.Heading
        }
        TextLinkButton {
            objectName: "profileSave"
            visible: root.actionLabel.length > 0
            enabled: !root.busy
            text: root.busy ? "" : root.actionLabel
            onClicked: root.action()

            BusyIndicator {
                anchors.centerIn: parent
                width: Theme.sizeSpinnerSmall
                height: width
                padding: 0
                visible: root.busy
                running: root.busy
            }
        }
    }
}
