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
    property string subtitle
    property string rejectLabel
    property string acceptLabel
    property bool acceptEnabled: true

    signal rejected
    signal accepted
    signal tapped

    width: parent ? parent.width : 0
    height: row.implicitHeight + 16
    radius: 14
    color: Qt.alpha(MeetText.roomSurface, 0.94)
    border.width: 1
    border.color: Qt.alpha(MeetRoomColors.ink, 0.10)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.text

    TapHandler {
        onTapped: root.tapped()
    }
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
        Column {
            Layout.fillWidth: true

            Label {
                width: parent.width
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.sans(14, Font.Bold, 0)
                color: MeetText.roomText
            }
            Label {
                width: parent.width
                visible: root.subtitle !== ""
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Qt.alpha(MeetText.roomText, 0.75)
            }
        }
        Label {
            objectName: "bannerReject"
            visible: root.rejectLabel !== ""
            text: root.rejectLabel
            leftPadding: 12
            rightPadding: 12
            topPadding: 10
            bottomPadding: 10
            font: Theme.sans(14, Font.DemiBold, 0)
            color: MeetText.roomAccent
            Accessible.role: Accessible.Button
            Accessible.name: root.rejectLabel
            Accessible.onPressAction: root.rejected()

            TapHandler {
                onTapped: root.rejected()
            }
        }
        Rectangle {
            objectName: "bannerAccept"
            visible: root.acceptLabel !== ""
            implicitWidth: accept.implicitWidth + 28
            implicitHeight: 40
            radius: 20
            enabled: root.acceptEnabled
            opacity: enabled ? 1 : 0.45
            color: MeetRoomColors.qualityExcellent
            Accessible.role: Accessible.Button
            Accessible.name: root.acceptLabel
            Accessible.onPressAction: if (root.acceptEnabled)
                root.accepted()

            Label {
                id: accept

                anchors.centerIn: parent
                text: root.acceptLabel
                font: Theme.sans(14, Font.Bold, 0)
                color: MeetText.roomBackground
            }
            TapHandler {
                onTapped: root.accepted()
            }
        }
    }
}
