import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve Qt's edge enum.
// qmllint disable

// The recording's mode, asked before a recording starts.
Drawer {
    id: root

    required property MeetRoomScreenState room

    objectName: "roomRecordingMode"
    edge: Qt.BottomEdge
    // On a wide window the sheet stands in a centred column; its dim still covers the window.
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : 0
    x: parent ? (parent.width - root.width) / 2 : 0
    Overlay.modal: MeetRoomScrim {}
    height: modes.implicitHeight + 2 * Theme.spaceL

    background: Rectangle {
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
    }

    Column {
        id: modes

        anchors.fill: parent
        anchors.margins: Theme.spaceL
        spacing: 10

        Label {
            text: "Mulai rekaman"
            font: Theme.titleMedium
            color: MeetText.roomText
        }
        Label {
            text: "Semua peserta akan melihat tanda REC."
            color: Qt.alpha(MeetText.roomText, 0.7)
        }
        Repeater {
            model: [{
                    "mode": "video",
                    "icon": "videocam",
                    "title": "Video 720p",
                    "text": "Tata letak pembicara + layar yang dibagikan. File MP4 lebih besar."
                }, {
                    "mode": "audio",
                    "icon": "graphic_eq",
                    "title": "Audio hemat",
                    "text": "Hanya suara (OGG/Opus 48 kbps). Hemat kuota & penyimpanan, cocok untuk notulensi."
                }]

            delegate: Rectangle {
                id: option

                required property var modelData

                width: modes.width
                height: optionRow.implicitHeight + 28
                radius: 16
                color: Qt.alpha(MeetRoomColors.ink, 0.06)
                Accessible.role: Accessible.Button
                Accessible.name: option.modelData.title
                activeFocusOnTab: true
                Accessible.onPressAction: option.choose()
                Keys.onReturnPressed: option.choose()
                Keys.onEnterPressed: option.choose()
                Keys.onSpacePressed: option.choose()

                function choose() {
                    root.close();
                    root.room.startRecording(option.modelData.mode);
                }

                Row {
                    id: optionRow

                    anchors.verticalCenter: parent.verticalCenter
                    x: 14
                    width: parent.width - 28
                    spacing: 14

                    Rectangle {
                        width: 44
                        height: 44
                        radius: 14
                        color: Qt.alpha(MeetRoomColors.leave, 0.18)

                        Label {
                            anchors.centerIn: parent
                            text: option.modelData.icon
                            textFormat: Text.PlainText
                            font.family: Theme.iconFamily
                            font.pixelSize: Math.round(parent.width * 0.5)
                            color: MeetRoomColors.off
                        }
                    }
                    Column {
                        width: parent.width - 44 - 14
                        spacing: 2

                        Label {
                            text: option.modelData.title
                            textFormat: Text.PlainText
                            font: Theme.sans(15, Font.Bold, 0)
                            color: MeetText.roomText
                        }
                        Label {
                            width: parent.width
                            text: option.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Qt.alpha(MeetText.roomText, 0.7)
                        }
                    }
                }
                TapHandler {
                    onTapped: option.choose()
                }
                // The keyboard's place: the theme's focus ring along the edge.
                Rectangle {
                    anchors.fill: parent
                    visible: option.activeFocus
                    radius: 16
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }
            }
        }
    }
}
