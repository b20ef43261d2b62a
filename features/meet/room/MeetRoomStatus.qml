import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve the members of the meeting map.
// qmllint disable

// Every phase but the pre-join page and the connected room: loading, connecting, waiting for
// admission, left, ended or failed.
Rectangle {
    id: root

    required property MeetRoomScreenState room

    signal closeAsked
    signal resultsAsked

    color: MeetText.roomBackground

    // Centred, and scrolled when the window is too short for the badge, the message and the
    // buttons.
    Flickable {
        objectName: "roomStatusScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 56)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            anchors.centerIn: parent
            width: Math.min(parent.width - 56, 420)
            spacing: 6

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 84
                height: 84
                radius: 42
                color: Qt.alpha(MeetRoomColors.ink, 0.08)

                Label {
                    anchors.centerIn: parent
                    text: root.room.phase === "ended" ? "call_end" : "videocam"
                    textFormat: Text.PlainText
                    font.family: Theme.iconFamily
                    font.pixelSize: Math.round(parent.width * 0.45)
                    color: root.room.phase === "ended" ? MeetRoomColors.off : MeetText.roomAccent
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: text !== ""
                text: root.room.meeting.title ?? ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: Theme.titleLarge
                color: MeetText.roomText
            }
            Label {
                objectName: "roomStatusMessage"
                Layout.fillWidth: true
                text: root.room.statusMessage
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: Theme.sans(15, Font.Normal, 0)
                color: Qt.alpha(MeetText.roomText, 0.8)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.description: "live"
            }
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                visible: root.room.phase !== "ended"
                running: visible
                Material.accent: MeetText.roomAccent
            }
            // Rejoining, the meeting's results for its hosts, and leaving: centred, wrapped when the
            // window is too narrow for one line.
            Flow {
                id: endedActions

                readonly property real lineWidth: {
                    let total = -spacing;
                    for (const button of [rejoin, resultsButton, back])
                        if (button.visible)
                            total += button.implicitWidth + spacing;
                    return total;
                }

                Layout.fillWidth: true
                Layout.topMargin: 24
                visible: root.room.phase === "ended"
                spacing: 10
                leftPadding: Math.max(0, (width - lineWidth) / 2)

                KitButton {
                    id: rejoin

                    objectName: "roomRejoin"
                    visible: root.room.canRejoin
                    text: "Gabung lagi"
                    glyph: "refresh"
                    fill: MeetRoomColors.badge
                    ink: MeetRoomColors.ink
                    onClicked: root.room.load()
                }
                KitButton {
                    id: resultsButton

                    objectName: "roomResults"
                    visible: root.room.isModerator && Object.keys(root.room.meeting).length > 0
                    text: "Hasil meeting"
                    glyph: "auto_awesome"
                    ink: MeetText.roomText
                    background: Rectangle {
                        radius: Theme.radiusControl
                        color: Theme.transparent
                        border.width: 1
                        border.color: Qt.alpha(MeetRoomColors.ink, 0.38)
                    }
                    onClicked: root.resultsAsked()
                }
                KitButton {
                    id: back

                    objectName: "roomBack"
                    text: "Kembali"
                    ink: MeetText.roomText
                    background: Rectangle {
                        radius: Theme.radiusControl
                        color: Theme.transparent
                        border.width: 1
                        border.color: Qt.alpha(MeetRoomColors.ink, 0.38)
                    }
                    onClicked: root.closeAsked()
                }
            }
        }
    }
    IconToolButton {
        objectName: "roomCancel"
        visible: root.room.phase !== "ended"
        glyph: "close"
        tone: MeetText.roomText
        tooltip: "Batal"
        onClicked: root.closeAsked()
    }
}
