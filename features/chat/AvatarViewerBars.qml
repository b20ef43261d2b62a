pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The avatar viewer's top bar (back, name and subtitle, share and save) and bottom bar (the
// caller's actions), on gradients that fade into the photo.
Item {
    id: root

    required property bool shown
    required property string name
    required property string subtitle
    required property bool busy
    required property var actions

    signal back
    signal share
    signal save
    signal actionChosen(string action)

    opacity: root.shown ? 1 : 0
    enabled: root.shown || root.opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: Theme.motionFast
        }
    }

    Rectangle {
        id: top

        width: parent.width
        height: 72
        enabled: root.shown
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(0, 0, 0, 0xB3 / 255)
            }
            GradientStop {
                position: 1
                color: "transparent"
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            ToolButton {
                objectName: "viewerBack"
                font.family: Theme.iconFamily
                text: Theme.iconBack
                Material.foreground: "white"
                ToolTip.visible: hovered
                ToolTip.text: "Kembali"
                Accessible.name: "Kembali"
                onClicked: root.back()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "viewerName"
                    Layout.fillWidth: true
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: "white"
                    font.pixelSize: 17
                    font.weight: Font.Bold
                }
                Label {
                    Layout.fillWidth: true
                    visible: root.subtitle.length > 0
                    text: root.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Qt.rgba(1, 1, 1, 0.7)
                    font.pixelSize: 13
                }
            }
            BusyIndicator {
                visible: root.busy
                running: visible
                implicitWidth: 20
                implicitHeight: 20
            }
            ToolButton {
                objectName: "viewerShare"
                enabled: !root.busy
                font.family: Theme.iconFamily
                text: Theme.iconShare
                Material.foreground: "white"
                ToolTip.visible: hovered
                ToolTip.text: "Bagikan"
                Accessible.name: "Bagikan"
                onClicked: root.share()
            }
            ToolButton {
                objectName: "viewerSave"
                enabled: !root.busy
                font.family: Theme.iconFamily
                text: Theme.iconDownload
                Material.foreground: "white"
                ToolTip.visible: hovered
                ToolTip.text: "Simpan ke galeri"
                Accessible.name: "Simpan ke galeri"
                onClicked: root.save()
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: actionsFlow.implicitHeight + 40
        visible: root.actions.length > 0
        enabled: root.shown
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: Qt.rgba(0, 0, 0, 0xB3 / 255)
            }
        }

        Flow {
            id: actionsFlow

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: Math.min(implicitWidth, parent.width - 32)
            spacing: 10

            Repeater {
                model: root.actions
                delegate: Button {
                    id: actionButton

                    required property var modelData

                    height: Math.max(48, implicitHeight)
                    leftPadding: 18
                    rightPadding: 18
                    text: modelData.label
                    Accessible.name: modelData.label
                    contentItem: Row {
                        spacing: 8

                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: actionButton.modelData.glyph
                            size: 20
                            tone: "white"
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: actionButton.modelData.label
                            textFormat: Text.PlainText
                            color: "white"
                            font.weight: Font.DemiBold
                        }
                    }
                    background: Rectangle {
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.16)
                    }
                    onClicked: root.actionChosen(actionButton.modelData.action)
                }
            }
        }
    }
}
