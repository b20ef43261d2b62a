pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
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
            anchors.leftMargin: Theme.spaceXs
            anchors.rightMargin: Theme.spaceS
            spacing: Theme.spaceXs

            KitToolButton {
                objectName: "viewerBack"
                font.family: Theme.iconFamily
                font.pixelSize: Theme.sizeIcon
                text: Theme.iconBack
                Material.foreground: Theme.textOnDark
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
                    color: Theme.textOnDark
                    font: Theme.sans(17, Font.Bold, 0)
                }
                Label {
                    Layout.fillWidth: true
                    visible: root.subtitle.length > 0
                    text: root.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.textOnDarkMuted
                    font: Theme.sans(12.5, Font.Normal, 0)
                }
            }
            BusyIndicator {
                visible: root.busy
                running: visible
                implicitWidth: 20
                implicitHeight: 20
                Material.accent: Theme.white
            }
            KitToolButton {
                objectName: "viewerShare"
                enabled: !root.busy
                font.family: Theme.iconFamily
                text: Theme.iconShare
                Material.foreground: Theme.textOnDark
                ToolTip.visible: hovered
                ToolTip.text: "Bagikan"
                Accessible.name: "Bagikan"
                onClicked: root.share()
            }
            KitToolButton {
                objectName: "viewerSave"
                enabled: !root.busy
                font.family: Theme.iconFamily
                text: Theme.iconDownload
                Material.foreground: Theme.textOnDark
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
            anchors.bottomMargin: Theme.spaceL
            width: Math.min(implicitWidth, parent.width - 32)
            spacing: Theme.spaceSM

            Repeater {
                model: root.actions
                delegate: Button {
                    id: actionButton

                    required property var modelData

                    height: Math.max(48, implicitHeight)
                    leftPadding: (Theme.spaceS + Theme.spaceSM)
                    rightPadding: (Theme.spaceS + Theme.spaceSM)
                    text: modelData.label
                    Accessible.name: modelData.label
                    contentItem: Row {
                        spacing: Theme.spaceS

                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: actionButton.modelData.glyph
                            size: 20
                            tone: Theme.textOnDark
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: actionButton.modelData.label
                            textFormat: Text.PlainText
                            color: Theme.textOnDark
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
