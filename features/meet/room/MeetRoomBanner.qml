import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// One banner over the stage, with an optional pair of answers.
Rectangle {
    id: root

    property string icon
    property string text
    property string rejectLabel
    property string acceptLabel

    signal rejected
    signal accepted

    width: parent ? parent.width : 0
    height: row.implicitHeight + 16
    radius: 14
    color: Qt.alpha(MeetText.roomSurface, 0.94)
    border.width: 1
    border.color: Qt.alpha(MeetRoomColors.ink, 0.10)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.text

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Label {
            text: root.icon
            font.family: Theme.iconFamily
            color: MeetText.roomAccent
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: MeetText.roomText
        }
        Button {
            visible: root.rejectLabel !== ""
            text: root.rejectLabel
            flat: true
            onClicked: root.rejected()
        }
        Button {
            visible: root.acceptLabel !== ""
            text: root.acceptLabel
            onClicked: root.accepted()
        }
    }
}
