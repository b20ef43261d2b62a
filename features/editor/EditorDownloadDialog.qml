import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Editor
import Velto.Widgets

// qmllint disable

// The modal dialog over the download of a stored file: "Mengunduh <name>" above a bar that
// shows the share received, or runs without an end while the share is unknown. Only the end of
// the download closes it; done carries the local source, or null after a failure.
Dialog {
    id: root

    signal done(var source)
    signal toast(string text, bool bad)

    // Downloads the stored file (its map) behind the dialog.
    function start(file) {
        download.start(file);
    }

    objectName: "editorDownloadDialog"
    modal: true
    visible: download.active
    anchors.centerIn: Overlay.overlay
    // Centred in the window, so the window measures it: the item it is declared in may be wider.
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.NoAutoClose

    EditorDownloadState {
        id: download

        onDone: source => root.done(source)
        onToast: (text, bad) => root.toast(text, bad)
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceL

        Label {
            objectName: "editorDownloadText"
            Layout.fillWidth: true
            text: download.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.bodyMedium
            color: VeltoColors.text
        }
        ProgressBar {
            objectName: "editorDownloadBar"
            Layout.fillWidth: true
            indeterminate: !(download.progress > 0 && download.progress < 1)
            value: download.progress
            Accessible.name: download.text
        }
    }
}
