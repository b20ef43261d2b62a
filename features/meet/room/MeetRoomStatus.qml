import QtQuick
import QtQuick.Controls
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

    color: MeetText.roomBackground

    ToolButton {
        objectName: "roomCancel"
        visible: root.room.phase !== "ended"
        text: "close"
        font.family: Theme.iconFamily
        palette.buttonText: MeetText.roomText
        ToolTip.visible: hovered
        ToolTip.text: "Batal"
        Accessible.name: "Batal"
        onClicked: root.closeAsked()
    }
    ColumnLayout {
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
            text: root.room.phase === "loading" ? "Menyiapkan ruang…" : root.room.phase !== "ended" ? "Menghubungkan ke meeting…" : root.room.error !== "" ? root.room.error : "Anda telah meninggalkan meeting."
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: Theme.sans(15, Font.Normal, 0)
            color: Qt.alpha(MeetText.roomText, 0.8)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            visible: root.room.phase !== "ended"
            running: visible
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            visible: root.room.phase === "ended"
            spacing: Theme.spaceS

            Button {
                objectName: "roomRejoin"
                visible: root.room.canRejoin
                text: "Gabung lagi"
                palette.button: MeetRoomColors.badge
                palette.buttonText: MeetRoomColors.ink
                onClicked: root.room.load()
            }
            Button {
                objectName: "roomBack"
                text: "Kembali"
                flat: true
                palette.buttonText: MeetText.roomText
                onClicked: root.closeAsked()
            }
        }
    }
}
