pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of the row maps handed
// over from C++.
// qmllint disable

// One call of the history: the other party, the direction mark with the kind and time, and the
// call-back button (disabled when the call names no conversation).
Item {
    id: root

    required property var modelData
    readonly property bool missed: root.modelData.direction === "missed"

    // Places a new call at the location.
    signal callBack(string location)

    implicitHeight: 68

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceS
        spacing: Theme.spaceM

        ChatAvatar {
            size: 44
            name: root.modelData.name
            source: root.modelData.avatar
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "callRowName"
                Layout.fillWidth: true
                text: root.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.listTitle
                color: root.missed ? VeltoColors.bad : VeltoColors.text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                KitIcon {
                    objectName: "callRowMark"
                    glyph: root.missed ? "call_missed" : (root.modelData.direction === "outgoing" ? "call_made" : "call_received")
                    size: 14
                    tone: root.missed ? VeltoColors.bad : VeltoColors.ok
                    Accessible.ignored: false
                    Accessible.role: Accessible.Graphic
                    Accessible.name: root.modelData.directionLabel
                }
                Label {
                    objectName: "callRowSubtitle"
                    Layout.fillWidth: true
                    text: root.modelData.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: VeltoColors.muted
                }
            }
        }
        KitToolButton {
            objectName: "callRowCallBack"
            enabled: root.modelData.callBack !== ""
            font.family: Theme.iconFamily
            font.pixelSize: Theme.sizeIcon
            text: root.modelData.video ? "videocam" : "call"
            Material.foreground: VeltoColors.tabDark
            ToolTip.visible: hovered
            ToolTip.text: root.modelData.callBackLabel
            Accessible.name: root.modelData.callBackLabel
            onClicked: root.callBack(root.modelData.callBack)
        }
    }
}
