import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// The console "/superadmin" (?tab=) with its pages "preview/<sub>" and "roles/<id>", the page a
// switched-off feature leads to ("/feature-off?key=&from=") and the home-screen widgets page
// "/widgets/android". The console's pages are for super admins only: the right is checked here
// as well as by the server.
Loader {
    id: root

    required property var route
    readonly property var place: SuperadminUi.placeOf(String(root.route.location ?? ""))
    readonly property bool allowed: SuperadminUi.admin
    readonly property var extra: (root.route.args ?? {}).extra

    function shownAgain() {
        (root.item as SuperadminScreen)?.shownAgain();
    }

    objectName: "superadminRoutes"
    sourceComponent: {
        const page = root.place.page;
        if (page === "off")
            return featureOff;
        if (page === "widgets")
            return widgets;
        if (page === "")
            return unavailable;
        if (!root.allowed)
            return refused;
        return page === "preview" ? preview : (page === "role" ? role : console);
    }

    Component {
        id: console

        SuperadminScreen {
            initialTab: root.place.tab
        }
    }
    Component {
        id: preview

        PreviewScreen {
            sub: root.place.sub
        }
    }
    Component {
        id: role

        RoleDetailScreen {
            roleId: root.place.id
            role: root.extra !== null && typeof root.extra === "object" && !Array.isArray(root.extra) ? root.extra : null
        }
    }
    Component {
        id: featureOff

        FeatureOffScreen {
            key: root.place.key
            from: root.place.hasFrom ? root.place.from : null
        }
    }
    Component {
        id: widgets

        AndroidWidgetsScreen {
        }
    }
    Component {
        id: refused

        ConsolePage {
            objectName: "superadminRefused"
            title: "Panel Superadmin"
            home: "/"

            EmptyState {
                Layout.fillWidth: true
                glyph: "lock"
                title: "Khusus super admin"
                message: "Akun Anda tidak punya hak untuk membuka panel ini."
            }
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
            route: root.route
        }
    }
}
