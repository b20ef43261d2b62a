import QtQuick
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The pages under "/assessment", one per router page, chosen by the location: the hub, the
// history, a test's intro, the runner, the result, the learning material and a unit, and a
// certificate.
Item {
    id: root

    required property var route
    readonly property var target: AsmRoutes.target(String(root.route.location ?? "/assessment"))
    // This page is the one the person sees (a page pushed from it has closed again).
    readonly property bool onTop: VeltoOneAppState.router.topLocation === String(root.route.location ?? "")

    // Opens location in place of this page.
    function replace(location: string) {
        VeltoOneAppState.router.pop();
        VeltoOneAppState.router.push(location);
    }
    function open(location: string) {
        VeltoOneAppState.router.push(location);
    }
    function close() {
        if (!VeltoOneAppState.router.pop())
            VeltoOneAppState.router.go("/assessment");
    }

    objectName: "assessmentRoutes"

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (root.target.screen) {
            case "hub":
                return hubPage;
            case "history":
                return historyPage;
            case "test":
                return introPage;
            case "attempt":
                return runnerPage;
            case "result":
                return resultPage;
            case "materi":
                return root.target.param === "" ? materiPage : unitPage;
            case "certificate":
                return certificatePage;
            }
            return unknownPage;
        }
    }
    Component {
        id: unknownPage

        FeatureUnavailablePage {
            route: root.route
        }
    }
    Component {
        id: hubPage

        AsmHubScreen {
            initialTrack: root.target.track
            onTop: root.onTop
            onOpenRequested: location => root.open(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: historyPage

        AsmHistoryScreen {
            onTop: root.onTop
            onOpenRequested: location => root.open(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: introPage

        TestIntroScreen {
            blueprintId: root.target.param
            onReplaceRequested: location => root.replace(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: runnerPage

        TestRunnerScreen {
            attemptId: root.target.param
            onReplaceRequested: location => root.replace(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: resultPage

        ResultScreen {
            attemptId: root.target.param
            onReplaceRequested: location => root.replace(location)
            onOpenRequested: location => root.open(location)
            onHomeRequested: VeltoOneAppState.router.go("/assessment")
            onBackRequested: root.close()
        }
    }
    Component {
        id: materiPage

        AsmMateriListScreen {
            initialTrack: root.target.track
            onTop: root.onTop
            onOpenRequested: location => root.open(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: unitPage

        AsmMateriReaderScreen {
            unitId: root.target.param
            onOpenRequested: location => root.open(location)
            onReplaceRequested: location => root.replace(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: certificatePage

        AsmCertificateScreen {
            code: root.target.param
            onBackRequested: root.close()
        }
    }
}
