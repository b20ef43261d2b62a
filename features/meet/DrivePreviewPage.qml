import QtQuick
import Velto.Core
import Velto.Widgets

// A storage file shown from its id, name and type alone; the file itself opens in VelDrive.
Rectangle {
    id: root

    property var file: ({})

    signal back

    objectName: "drivePreview"
    color: VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        title: root.file.name ?? ""
        canGoBack: true
        onBack: root.back()
    }
    EmptyState {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        glyph: (root.file.mime ?? "").startsWith("audio") ? "graphic_eq" : (root.file.mime ?? "").startsWith("video") ? "videocam" : "description"
        title: root.file.name ?? ""
        message: (root.file.mime ?? "") + "\nPratinjau file ini belum tersedia di versi ini."
    }
}
