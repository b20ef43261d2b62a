pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Core
import Velto.Widgets

// The two ways of the form, "Kode OTP" and "Kata sandi", as equal segments; the chosen one is
// raised on the sunken track.
Rectangle {
    id: root

    required property LoginScreenState screenState

    implicitHeight: Theme.sizeSegment + 2 * Theme.spaceXs
    radius: Theme.radiusControl
    color: VeltoColors.paper2

    RowLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceXs
        spacing: Theme.spaceXs

        Repeater {
            model: [
                {
                    "mode": LoginScreenState.Code,
                    "label": "Kode OTP",
                    "icon": Theme.iconMessage
                },
                {
                    "mode": LoginScreenState.Password,
                    "label": "Kata sandi",
                    "icon": Theme.iconKey
                }
            ]

            AbstractButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: root.screenState.mode === segment.modelData.mode

                objectName: "loginMode" + segment.index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.minimumHeight: Theme.sizeSegment
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus // qmllint disable
                Accessible.role: Accessible.Button
                Accessible.name: "Masuk dengan " + segment.modelData.label
                Accessible.checkable: true
                Accessible.checked: segment.selected
                onClicked: root.screenState.setMode(segment.modelData.mode)

                background: Item {
                    // The chosen segment is raised: filled, with the theme's soft shadow.
                    SoftShadow {
                        anchors.fill: parent
                        visible: segment.selected
                        radius: Theme.radiusControl - Theme.spaceXs
                        shadow: VeltoTheme.soft()
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radiusControl - Theme.spaceXs
                        color: segment.selected ? VeltoColors.surface : segment.hovered ? Theme.hover : Theme.transparent
                        border.width: segment.selected ? Theme.sizeHairline : 0
                        border.color: VeltoColors.lineSoft

                        Behavior on color {
                            ColorAnimation {
                                duration: Theme.motionFast
                            }
                        }
                    }
                }
                contentItem: Item { // qmllint disable
                    id: segmentContent

                    implicitHeight: Theme.sizeSegment

                    Row {
                        id: segmentRow

                        anchors.centerIn: parent
                        spacing: Theme.spaceS

                        KitIcon {
                            id: segmentIcon

                            anchors.verticalCenter: parent.verticalCenter
                            glyph: segment.modelData.icon
                            size: Theme.sizeIconSmall
                            tone: label.color
                        }
                        Text {
                            id: label

                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, segmentContent.width - segmentIcon.width - segmentRow.spacing)
                            text: segment.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: segment.selected ? VeltoColors.text : VeltoColors.muted
                            font: Theme.titleSmall
                        }
                    }
                }
            }
        }
    }
}
