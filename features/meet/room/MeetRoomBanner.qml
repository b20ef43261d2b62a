import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Velto.Meet
import Velto.Widgets

// One banner over the stage: a leading mark, a title over a subtitle, and up to two answers.
Item {
    id: root

    property string icon
    property string text
    property string subtitle
    // The leading mark: "square" (the room's orange on brown), "avatar" (a guest's initials)
    // or "hand" (the raised-hand circle).
    property string mark: "square"
    // The avatar mark's colour and letters.
    property color avatarColor
    property string avatarInitials
    property color tone: MeetRoomColors.banner
    // The refusal as a text button, or, with rejectTip set, as a close icon with that tooltip.
    property string rejectLabel
    property string rejectTip
    property string acceptLabel
    property color acceptColor: MeetText.roomAccent
    property bool acceptEnabled: true
    // The whole card answers a tap (tapped), darkened inside its corners while hovered or pressed.
    property bool tappable: false

    signal rejected
    signal accepted
    signal tapped

    // An answer of the banner: a button of its own, so that a press on it is never also a tap on
    // the card beneath, Tab reaches it with the window's focus ring, and Space or Enter presses it.
    component BannerButton: T.AbstractButton {
        id: answer

        property string name
        // A filled pill in this colour; transparent for a text or icon answer.
        property color fill: Theme.transparent
        property bool round: false

        signal activated

        implicitWidth: answer.contentItem.implicitWidth
        implicitHeight: Math.max(40, answer.contentItem.implicitHeight)
        focusPolicy: Qt.TabFocus // qmllint disable
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: answer.name
        Accessible.onPressAction: if (answer.enabled)
            answer.activated()
        onClicked: answer.activated()
        Keys.onReturnPressed: event => {
            event.accepted = true;
            if (!event.isAutoRepeat)
                answer.activated();
        }
        Keys.onEnterPressed: event => {
            event.accepted = true;
            if (!event.isAutoRepeat)
                answer.activated();
        }

        background: Rectangle {
            radius: answer.round ? width / 2 : 20
            color: answer.fill

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: answer.down ? Qt.alpha(MeetRoomColors.ink, 0.22) : answer.hovered ? Qt.alpha(MeetRoomColors.ink, 0.12) : Theme.transparent
            }
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor // qmllint disable
        }
    }

    width: parent ? parent.width : 0
    implicitHeight: card.height + 8
    height: implicitHeight

    SoftShadow {
        width: card.width
        height: card.height
        radius: card.radius
        blur: 16
        offsetY: 4
        strength: 0.54
    }
    Rectangle {
        id: card

        width: parent.width
        height: row.implicitHeight + 20
        radius: 18
        color: root.tone
        border.width: 1
        border.color: Qt.alpha(MeetRoomColors.ink, 0.12)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.text

        Behavior on color  {
            ColorAnimation {
                duration: Theme.motionNormal
            }
        }

        // Hovered and pressed, the card darkens inside its own corners. The style's ripple hangs
        // its fills under a node of its own that the software renderer places at the window's
        // corner.
        Rectangle {
            objectName: "bannerTouch"
            anchors.fill: parent
            radius: card.radius
            color: cardTap.pressed ? Qt.alpha(MeetRoomColors.ink, 0.2) : cardHover.hovered ? Qt.alpha(MeetRoomColors.ink, 0.12) : Theme.transparent
        }
        TapHandler {
            id: cardTap

            enabled: root.tappable
            onTapped: root.tapped()
        }
        HoverHandler {
            id: cardHover

            enabled: root.tappable
            cursorShape: Qt.PointingHandCursor // qmllint disable
        }
        RowLayout {
            id: row

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 10

            Rectangle {
                objectName: "bannerMark"
                implicitWidth: 36
                implicitHeight: 36
                radius: root.mark === "square" ? 12 : width / 2
                color: root.mark === "avatar" ? root.avatarColor : root.mark === "hand" ? MeetText.roomAccent : MeetRoomColors.markFill

                Label {
                    anchors.centerIn: parent
                    visible: root.mark === "avatar"
                    objectName: "bannerInitials"
                    text: root.avatarInitials
                    textFormat: Text.PlainText
                    font: Theme.sans(13, Font.Bold, 0)
                    color: MeetRoomColors.ink
                    Accessible.ignored: true
                }
                Label {
                    anchors.centerIn: parent
                    visible: root.mark !== "avatar"
                    text: root.icon
                    textFormat: Text.PlainText
                    font.family: Theme.iconFamily
                    font.pixelSize: root.mark === "hand" ? Theme.sizeIconSmall : Theme.sizeIcon * 0.91
                    color: root.mark === "hand" ? MeetText.roomBackground : MeetRoomColors.mark
                    Accessible.ignored: true
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "bannerTitle"
                    width: parent.width
                    text: root.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.sans(13.5, Font.Bold, 0)
                    color: MeetText.roomText
                }
                Label {
                    width: parent.width
                    visible: root.subtitle !== ""
                    text: root.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.sans(12, Font.Normal, 0)
                    color: MeetRoomColors.subtle
                }
            }
            BannerButton {
                objectName: "bannerReject"
                visible: root.rejectLabel !== "" && root.rejectTip === ""
                name: root.rejectLabel
                onActivated: root.rejected()

                contentItem: Label {
                    text: root.rejectLabel
                    textFormat: Text.PlainText
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 10
                    bottomPadding: 10
                    font: Theme.sans(14, Font.DemiBold, 0)
                    color: MeetText.roomAccent
                }
            }
            BannerButton {
                objectName: "bannerDeny"
                visible: root.rejectTip !== ""
                name: root.rejectTip
                round: true
                ToolTip.visible: hovered
                ToolTip.text: root.rejectTip
                onActivated: root.rejected()

                contentItem: Label {
                    text: "close"
                    padding: 10
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    color: MeetRoomColors.deny
                }
            }
            BannerButton {
                objectName: "bannerAccept"
                visible: root.acceptLabel !== ""
                name: root.acceptLabel
                fill: root.acceptColor
                enabled: root.acceptEnabled
                opacity: enabled ? 1 : 0.45
                onActivated: root.accepted()

                contentItem: Label {
                    text: root.acceptLabel
                    textFormat: Text.PlainText
                    leftPadding: 14
                    rightPadding: 14
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.sans(14, Font.Bold, 0)
                    color: MeetText.roomBackground
                }
            }
        }
    }
}
