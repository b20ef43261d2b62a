import QtQuick
import Velto.Widgets
import QtQuick.Controls
import Velto.Core
import Velto.Editor
import Velto.Studio

// qmllint disable

// "/editor/collage": photos picked into a collage, the collage finished in the photo studio and
// handed to the export sheet.
Item {
    id: root

    required property var route

    function leave() {
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    objectName: "collageRoute"

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: collageScreen
    }
    CollageScreen {
        id: collageScreen

        onFinished: path => {
            if (path.length === 0) {
                root.leave();
                return;
            }
            pages.push(studioPage, {
                "path": path
            });
        }
    }
    Component {
        id: studioPage

        PhotoStudioScreen {
            mode: "edit"
            askQuality: true
            onFinished: result => {
                if (!result || !result.path) {
                    root.leave();
                    return;
                }
                exportSheet.show(result.path, result.path.split("/").pop(), ({}), true, false, true);
            }
            onToolRequested: (component, props) => {
                const page = pages.push(component, props);
                page.finished.connect(applied => {
                    pages.get(pages.depth - 2).toolClosed(page, applied);
                    pages.pop();
                });
            }
        }
    }
    EditorExportSheet {
        id: exportSheet
    }
}
