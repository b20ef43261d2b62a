import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Editor
import Velto.Widgets

// qmllint disable

// The pages under "/editor": the studio hub, the photo studio and the collage maker, the PDF
// editor or the signing flow when a file is given, and otherwise the hub asking for the file of
// the editor the location names. The video editor itself opens under "/editor/video" with a
// ticket from the code that waits for it.
Item {
    id: root

    required property var route
    readonly property string kind: EditorHubUi.kindOfLocation(String(root.route.location ?? ""))
    readonly property var extra: (root.route.args ?? {}).extra
    readonly property bool hasSource: !!(root.extra && root.extra.path)
    // The editors of other modules, by the location's kind, when a file is given.
    readonly property var ownScreens: ({
            "sign": "qrc:/qt/qml/Velto/Sign/SignPdfPage.qml",
            "pdf": "qrc:/qt/qml/Velto/PdfEditor/PdfEditorScreen.qml"
        })

    // The photo studio and the collage maker take the location as it is: the studio answers
    // whoever opened it under the ticket in the extra, and picks a photo itself when none is given.
    readonly property var studioScreens: ({
            "photo": "qrc:/qt/qml/Velto/Studio/PhotoStudioRoute.qml",
            "collage": "qrc:/qt/qml/Velto/Studio/CollageRoute.qml"
        })

    function leave() {
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    objectName: "editorRoutes"
    Component.onCompleted: {
        if ((root.kind === "sign" || root.kind === "pdf") && root.hasSource) {
            loader.setSource(root.ownScreens[root.kind], {
                    "source": root.extra,
                    "toolId": root.kind === "pdf" ? "" : "sign",
                    "annotateFirst": false
                });
        } else if (root.studioScreens[root.kind] !== undefined) {
            loader.setSource(root.studioScreens[root.kind], {
                    "route": root.route
                });
        } else if (root.kind === "video" && root.extra && root.extra.ticket) {
            // The video editor opened from code on a file, answering under its ticket.
            loader.setSource("qrc:/qt/qml/Velto/VideoEditor/VideoEditorRoute.qml", {
                    "route": root.route
                });
        } else if (root.kind.length > 0 && root.kind !== "sign" && root.kind !== "pdf" && root.kind !== "video") {
            loader.setSource("qrc:/qt/qml/Velto/Widgets/FeatureUnavailablePage.qml", {
                    "route": root.route
                });
        } else {
            loader.sourceComponent = hub;
        }
    }

    Loader {
        id: loader

        anchors.fill: parent
        onLoaded: {
            if (loader.item.backRequested !== undefined)
                loader.item.backRequested.connect(root.leave);
        }
    }
    Component {
        id: hub

        EditorHubScreen {
            id: screen

            onBackRequested: root.leave()
            // Reached for an editor without a file: ask for it once the hub has been drawn. A
            // storage file handed over for the photo or video editor opens in it at once.
            Component.onCompleted: {
                if (root.kind === "sign" || root.kind === "pdf" || root.kind === "video")
                    Qt.callLater(() => screen.openEditor(root.kind));
                else if (root.extra && root.extra.open !== undefined && root.extra.source && root.extra.source.path)
                    Qt.callLater(() => screen.openWith(String(root.extra.open), root.extra.source));
            }
        }
    }
}
