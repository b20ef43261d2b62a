pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The open folder path: the scope's home, each folder (the last one marked), and the folder tree.
RowLayout {
    id: root

    required property DriveScreenState drive

    implicitHeight: 48
    spacing: 0

    ListView {
        id: path

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: Theme.spaceS
        orientation: ListView.Horizontal
        clip: true
        model: [({
                    "id": "/",
                    "name": root.drive.isPrivate ? "Pribadi" : "Workspace"
                })].concat(root.drive.crumbs)
        onCountChanged: Qt.callLater(() => path.positionViewAtEnd())

        delegate: Row {
            id: crumb

            required property var modelData
            required property int index
            readonly property bool last: crumb.index === root.drive.crumbs.length

            height: path.height

            KitIcon {
                visible: crumb.index > 0
                anchors.verticalCenter: parent.verticalCenter
                glyph: "chevron_right"
                tone: VeltoColors.faint
            }
            KitToolButton {
                objectName: "crumb_" + crumb.index
                anchors.verticalCenter: parent.verticalCenter
                enabled: !crumb.last
                icon.name: ""
                Accessible.name: crumb.modelData.name

                // The name stands on the same middle line as the chevron before it.
                contentItem: Row {
                    spacing: Theme.spaceXs

                    KitIcon {
                        visible: crumb.index === 0
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "home"
                        tone: VeltoColors.text
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: crumb.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, 220)
                        color: VeltoColors.text
                        font.bold: crumb.last
                    }
                }
                onClicked: root.drive.goTo(crumb.index - 1)
            }
        }
    }
    RoundIconButton {
        Layout.rightMargin: Theme.spaceL
        glyph: "account_tree"
        tooltip: "Pohon folder"
        fill: Theme.transparent
        onClicked: root.drive.browseTree()
    }
}
