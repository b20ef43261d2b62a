import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property used here.
// qmllint disable

// The end of a check-in: success or failure, and the ways on.
ColumnLayout {
    id: root

    required property CheckinScreenState state
    readonly property bool ok: root.state.phase === "done"

    signal openEvent
    signal finished

    spacing: Theme.spaceM

    Rectangle {
        id: badge

        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 96
        Layout.preferredHeight: 96
        radius: 48
        color: root.ok ? VeltoColors.okSoft : VeltoColors.badSoft
        scale: 1

        KitIcon {
            anchors.centerIn: parent
            glyph: root.ok ? "check" : "close"
            size: 56
            tone: root.ok ? VeltoColors.ok : VeltoColors.bad
        }
        NumberAnimation on scale  {
            running: root.visible && !Theme.motionReduced
            from: 0.4
            to: 1
            duration: Motion.duration(600)
            easing.type: Easing.OutElastic
        }
    }
    Label {
        objectName: "checkinResultTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.state.resultTitle
        textFormat: Text.PlainText
        font: Theme.headlineSmall
        color: VeltoColors.text
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    Label {
        objectName: "checkinResultText"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.ok ? root.state.resultText : UiKit.friendlyError(root.state.resultText)
        textFormat: Text.PlainText
        font: Theme.bodyMedium
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    AccentButton {
        objectName: "checkinOpenEvent"
        Layout.fillWidth: true
        visible: root.ok && root.state.eventId.length > 0
        text: "Lihat acara"
        onClicked: root.openEvent()
    }
    AccentButton {
        objectName: "checkinRetry"
        Layout.fillWidth: true
        visible: !root.ok && root.state.canRetry
        text: "Coba lagi"
        onClicked: root.state.retry()
    }
    KitButton {
        objectName: "checkinRescan"
        Layout.fillWidth: true
        visible: !root.ok
        text: "Pindai QR lagi"
        glyph: "qr_code_scanner"
        onClicked: root.state.rescan()
    }
    TextLinkButton {
        Layout.alignment: Qt.AlignHCenter
        text: "Selesai"
        onClicked: root.finished()
    }
}
