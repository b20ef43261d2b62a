import QtQuick
import Velto.Core

// qmllint disable

// A drive document opened full-screen over the AI page: office files in the document editor,
// everything else in the storage's preview. The storage's pages load only when one is opened.
Item {
    id: root

    signal toast(string message, bool bad)

    // Opens {id, name, mime, office}.
    function show(file) {
        const page = file.office ? "qrc:/qt/qml/Velto/Drive/OfficeViewerScreen.qml" : "qrc:/qt/qml/Velto/Drive/DrivePreviewScreen.qml";
        loader.setSource(page, {
            "file": {
                "id": file.id,
                "name": file.name,
                "mime": file.mime || ""
            }
        });
        loader.active = true;
        if (loader.item)
            loader.item.forceActiveFocus();
    }
    function hide() {
        loader.active = false;
        loader.source = "";
    }

    objectName: "aiDriveViewer"
    visible: loader.active && loader.status === Loader.Ready
    z: 10

    Loader {
        id: loader

        anchors.fill: parent
        active: false
    }
    Connections {
        target: loader.item
        ignoreUnknownSignals: true

        function onBack() {
            root.hide();
        }
        function onClosed() {
            root.hide();
        }
        function onToast(message, bad) {
            root.toast(message, bad);
        }
    }
}
