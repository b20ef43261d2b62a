import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// qmllint disable

// "/editor/video" opened from code: the video editor on the file handed in, answering whoever
// opened it under the ticket in the extra.
Item {
    id: root

    required property var route
    readonly property var extra: (root.route.args ?? {}).extra ?? {}
    property bool closed: false

    function leave(result) {
        if (root.closed)
            return;
        root.closed = true;
        VideoEditor.report(String(root.extra.ticket ?? ""), result);
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    objectName: "videoEditorRoute"
    // A page taken away by other navigation still answers its caller: with nothing.
    Component.onDestruction: {
        if (!root.closed)
            VideoEditor.report(String(root.extra.ticket ?? ""), {});
    }

    VideoEditorScreen {
        anchors.fill: parent
        file: String(root.extra.file ?? "")
        maxSeconds: Number(root.extra.maxSeconds ?? 0)
        title: String(root.extra.title ?? "Edit video")
        onFinished: result => root.leave(result)
        onCloseRequested: root.leave({})
    }
}
