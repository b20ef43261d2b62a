import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The start of a scan on a computer whose camera cannot be opened: the reason and the gallery.
Item {
    id: root

    property bool importing: false

    signal importRequested

    EmptyState {
        objectName: "scanNoCamera"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceXl, Theme.sizeFormWidth)
        glyph: "no_photography"
        title: "Scan Dokumen"
        message: "Kamera tidak bisa dibuka. Tutup aplikasi lain yang memakai kamera, atau impor dari galeri."
        hasAction: !root.importing
        actionGlyph: "photo_library"
        actionLabel: "Impor dari galeri"
        onAction: root.importRequested()
    }
    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceXxl
        running: root.importing
        visible: root.importing
    }
}
