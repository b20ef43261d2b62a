import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// qmllint disable

// Shown when the player could not open the file: why, and "Tutup".
ColumnLayout {
    id: failedView

    // The editor screen: its colours and its close request.
    required property Item page

    spacing: Theme.spaceM

    KitIcon {
        Layout.alignment: Qt.AlignHCenter
        glyph: "videocam_off"
        size: 48
        tone: failedView.page.faint
    }
    Label {
        Layout.fillWidth: true
        text: "Video tidak dapat dibuka"
        color: failedView.page.ink
        font: Theme.titleMediumBold
        horizontalAlignment: Text.AlignHCenter
    }
    Label {
        Layout.fillWidth: true
        text: "Format video mungkin tidak didukung perangkat ini, atau berkasnya rusak."
        color: failedView.page.faint
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
    VideoDarkButton {
        page: failedView.page
        Layout.alignment: Qt.AlignHCenter
        text: "Tutup"
        onClicked: failedView.page.closeRequested()
    }
}
