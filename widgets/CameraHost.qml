import QtQuick
import Velto.Core
import Velto.Widgets

// Where the camera shows when a screen takes a photo or records a video: the capture view over
// the whole window, made the first time it is needed (the media views load only then).
Item {
    id: root

    property CameraSession session: null

    function show(session: CameraSession) {
        session.finished.connect(root.clear);
        root.session = session;
    }
    function clear() {
        root.session = null;
    }

    objectName: "cameraHost"
    anchors.fill: parent
    z: 2000
    Component.onCompleted: {
        CameraSessions.opened.connect(root.show);
        CameraSessions.hasView = true;
    }
    Component.onDestruction: {
        CameraSessions.hasView = false;
        CameraSessions.opened.disconnect(root.show);
    }

    // Alt+Left and the mouse's back button close the camera as its Escape does, not the page
    // beneath.
    BackLayer {
        active: root.session !== null
        onRequested: root.session.cancel()
    }
    Loader {
        objectName: "cameraViewLoader"
        anchors.fill: parent
        active: root.session !== null
        source: "CameraCaptureView.qml"
        onLoaded: item.session = root.session // qmllint disable
    }
}
