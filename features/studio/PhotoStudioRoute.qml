import QtQuick
import Velto.Widgets
import QtQuick.Controls
import Velto.Core
import Velto.Studio

// qmllint disable

// "/editor/photo": the photo studio on the file handed in, or on one picked first; its tools
// are pages above it.
Item {
    id: root

    required property var route
    readonly property var extra: (root.route.args ?? {}).extra ?? {}
    property bool closed: false

    function leave(result) {
        if (root.closed)
            return;
        root.closed = true;
        PhotoStudio.report(String(root.extra.ticket ?? ""), result);
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    objectName: "photoStudioRoute"
    // A page taken away by other navigation still answers its caller: with nothing.
    Component.onDestruction: {
        if (!root.closed)
            PhotoStudio.report(String(root.extra.ticket ?? ""), {});
    }

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: screen
    }
    PhotoStudioScreen {
        id: screen

        path: String(root.extra.path ?? "")
        mode: String(root.extra.mode ?? "edit")
        askQuality: Boolean(root.extra.askQuality ?? true)
        onFinished: result => root.leave(result)
        onToolRequested: (component, props) => {
            const page = pages.push(component, props);
            page.finished.connect(applied => {
                screen.toolClosed(page, applied);
                pages.pop();
            });
        }
    }
}
