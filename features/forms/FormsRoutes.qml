import QtQuick
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The pages under "/forms", one per router page, chosen by the location: the home, the new-form
// page, the fill screen, the builder and the responses.
Item {
    id: root

    required property var route
    readonly property var target: FormsLinks.target(String(root.route.location ?? "/forms"))
    // This page is the one the person sees (a page pushed from it has closed again).
    readonly property bool onTop: VeltoOneAppState.router.topLocation === String(root.route.location ?? "")

    function replace(location: string) {
        VeltoOneAppState.router.pop();
        VeltoOneAppState.router.push(location);
    }
    function open(location: string) {
        VeltoOneAppState.router.push(location);
    }
    function close() {
        if (!VeltoOneAppState.router.pop())
            VeltoOneAppState.router.go("/forms");
    }

    objectName: "formsRoutes"

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (root.target.screen) {
            case "home":
                return homePage;
            case "new":
                return newPage;
            case "fill":
                return fillPage;
            case "edit":
                return editPage;
            case "responses":
                return responsesPage;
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
        id: homePage

        FormsHomeScreen {
            onTop: root.onTop
            onOpenRequested: location => root.open(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: newPage

        FormNewScreen {
            onReplaceRequested: location => root.replace(location)
            onCloseRequested: root.close()
        }
    }
    Component {
        id: fillPage

        FormFillScreen {
            slug: root.target.param
            onBackRequested: root.close()
            onDoneRequested: root.close()
        }
    }
    Component {
        id: editPage

        FormBuilderScreen {
            formId: root.target.param
            onOpenRequested: location => root.open(location)
            onReplaceRequested: location => root.replace(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: responsesPage

        FormResponsesScreen {
            formId: root.target.param
            onOpenRequested: location => root.open(location)
            onBackRequested: root.close()
        }
    }
}
