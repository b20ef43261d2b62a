import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// The pages under "/pdf-tools": the hub, and a tool when the location names one. A server or
// device tool given files opens its screen alone; a tool with a screen of its own opens above
// the hub; an unknown tool shows the hub.
Item {
    id: root

    required property var route
    readonly property string toolId: PdfToolsUi.toolIdOf(String(root.route.location ?? ""))
    readonly property var extra: (root.route.args ?? {}).extra
    // The tools served by screens of other modules, with the screen of each.
    readonly property var ownScreens: ({
            "organize": "qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml",
            "split": "qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml",
            "extract": "qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml",
            "rotate": "qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml",
            "delete_pages": "qrc:/qt/qml/Velto/PageEditor/PdfPageEditorScreen.qml",
            "edit": "qrc:/qt/qml/Velto/PdfEditor/PdfEditorScreen.qml",
            "sign": "qrc:/qt/qml/Velto/Sign/SignPdfPage.qml",
            "redact": "qrc:/qt/qml/Velto/PdfTools/PdfRedactScreen.qml",
            "fill_form": "qrc:/qt/qml/Velto/PdfTools/PdfFormScreen.qml"
        })

    // Opens the screen that serves a tool, with the files it is given.
    function openTool(id: string, files: var) {
        if (PdfToolsUi.opensToolScreen(id)) {
            pages.push(toolPage, {
                    "toolId": id,
                    "initialFiles": files
                });
            return;
        }
        if (id === "compare") {
            pages.push(comparePage, {
                    "initialFiles": files
                });
            return;
        }
        // Signing without a file asks for one in the studio's flow.
        if (id === "sign" && files.length === 0) {
            VeltoOneAppState.router.push("/editor/sign");
            return;
        }
        const own = root.ownScreens[id];
        if (own !== undefined) {
            const page = pages.push(Qt.resolvedUrl(own), {
                    "toolId": id,
                    "source": files.length > 0 ? files[0] : ({})
                });
            page.backRequested.connect(root.leave);
            return;
        }
        // Tools with screens of their own come with the next PDF issues.
        pages.push(Qt.resolvedUrl("qrc:/qt/qml/Velto/Widgets/FeatureUnavailablePage.qml"), {
                "route": root.route
            });
    }
    function leave() {
        if (pages.depth > 1)
            pages.pop();
        else if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    Component.onCompleted: {
        if (root.toolId.length === 0 || !PdfToolsUi.isTool(root.toolId))
            return;
        // One file as the extra itself, or several as its "files" list.
        const files = !root.extra ? [] : root.extra.path ? [root.extra] : (root.extra.files ?? []);
        if (PdfToolsUi.opensToolScreen(root.toolId))
            pages.replace(toolPage, {
                    "toolId": root.toolId,
                    "initialFiles": files
                });
        else
            Qt.callLater(() => root.openTool(root.toolId, files));
    }

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: hub
    }
    PdfToolsHubScreen {
        id: hub

        extra: root.toolId.length > 0 ? undefined : root.extra
        onToolChosen: (id, files) => root.openTool(id, files)
        onBackRequested: root.leave()
    }
    Component {
        id: comparePage

        PdfCompareScreen {
            onBackRequested: root.leave()
        }
    }
    Component {
        id: toolPage

        PdfToolScreen {
            onBackRequested: root.leave()
            onToolRequested: (id, source) => root.openTool(id, [source])
        }
    }
}
