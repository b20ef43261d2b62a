import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The fill screen's view after the answers went in: the mark, the heading, the message, and
// editing again or finishing.
ColumnLayout {
    id: root

    required property FormFillState fill

    signal finished

    spacing: Theme.spaceM

    Rectangle {
        id: doneMark

        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.spaceXl
        implicitWidth: Theme.sizeAvatarProfile
        implicitHeight: Theme.sizeAvatarProfile
        radius: width / 2
        color: VeltoColors.okSoft
        // Grows in once the view is made.
        scale: 0.6
        Component.onCompleted: doneMark.scale = 1

        Behavior on scale {
            NumberAnimation {
                duration: Motion.duration(500)
                easing.type: Easing.OutElastic
            }
        }
        KitIcon {
            anchors.centerIn: parent
            glyph: Theme.iconCheck
            tone: VeltoColors.ok
            size: Theme.sizeIconLarge
        }
    }
    Label {
        objectName: "doneTitle"
        Layout.alignment: Qt.AlignHCenter
        text: root.fill.endView.title ?? ""
        textFormat: Text.PlainText
        font: Theme.headlineSmall
        color: VeltoColors.text
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.fill.endView.message ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        color: VeltoColors.muted
    }
    KitButton {
        Layout.alignment: Qt.AlignHCenter
        visible: root.fill.endView.canEdit ?? false
        text: "Ubah jawaban"
        glyph: Theme.iconEdit
        onClicked: root.fill.editAgain()
    }
    TextLinkButton {
        objectName: "doneFinish"
        Layout.alignment: Qt.AlignHCenter
        text: "Selesai"
        onClicked: root.finished()
    }
}
