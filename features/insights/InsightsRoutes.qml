import QtQuick
import Velto.Widgets
import Velto.Insights

// qmllint disable

// The pages under "/insights": compliance reminders, the tender radar and the project
// dashboards, one per router page, chosen by the location.
Item {
    id: root

    required property var route
    readonly property var target: InsightsLinks.target(String(root.route.location ?? "/insights/compliance"))

    // Pushes a location; when that page closes, done() runs (a screen's refresh).
    function open(location: string, done: var) {
        VeltoOneAppState.router.push(location);
        if (done)
            root.pending = done;
    }
    function replace(location: string) {
        VeltoOneAppState.router.pop();
        VeltoOneAppState.router.push(location);
    }
    function close() {
        VeltoOneAppState.router.pop();
    }

    property var pending: null
    readonly property bool onTop: VeltoOneAppState.router.topLocation === String(root.route.location ?? "")

    objectName: "insightsRoutes"
    onOnTopChanged: {
        if (root.onTop && root.pending) {
            const done = root.pending;
            root.pending = null;
            done();
        }
    }

    InsightsPage {
        anchors.fill: parent
        visible: root.target.screen !== "unknown"
        title: root.target.gate
        page: {
            switch (root.target.screen) {
            case "compliance":
                return compliancePage;
            case "complianceItem":
                return complianceItemPage;
            case "complianceNew":
                return complianceNewPage;
            case "complianceScan":
                return complianceScanPage;
            case "tenders":
                return tendersPage;
            case "tender":
                return tenderPage;
            case "tenderNew":
                return tenderNewPage;
            case "tenderSources":
                return tenderSourcesPage;
            case "tenderSettings":
                return tenderSettingsPage;
            case "projects":
                return projectsPage;
            case "project":
                return projectPage;
            }
            return unavailablePage;
        }
    }
    Loader {
        anchors.fill: parent
        active: root.target.screen === "unknown"
        sourceComponent: unavailablePage
    }
    Component {
        id: unavailablePage

        FeatureUnavailablePage {
            route: root.route
        }
    }
    Component {
        id: compliancePage

        ComplianceScreen {
            tab: root.target.tab
            onOpenRequested: (location, done) => root.open(location, done)
            onBackRequested: root.close()
        }
    }
    Component {
        id: complianceScanPage

        ComplianceScanScreen {
            onOpenReview: root.replace("/insights/compliance?tab=review")
            onBackRequested: root.close()
        }
    }
    Component {
        id: complianceNewPage

        ComplianceNewScreen {
            onCreatedItem: {
                VeltoOneAppState.showToast("Pengingat ditambahkan", false);
                root.close();
            }
            onBackRequested: root.close()
        }
    }
    Component {
        id: complianceItemPage

        ComplianceDetailScreen {
            itemId: root.target.id
            onReplaceRequested: location => root.replace(location)
            onBackRequested: root.close()
        }
    }
    Component {
        id: tendersPage

        TenderRadarScreen {
            tab: root.target.tab
            onOpenRequested: (location, done) => root.open(location, done)
            onBackRequested: root.close()
        }
    }
    Component {
        id: tenderPage

        TenderDetailScreen {
            tenderId: root.target.id
            onBackRequested: root.close()
        }
    }
    Component {
        id: tenderNewPage

        TenderNewScreen {
            onCreatedTender: {
                VeltoOneAppState.showToast("Tender ditambahkan", false);
                root.close();
            }
            onBackRequested: root.close()
        }
    }
    Component {
        id: tenderSourcesPage

        TenderSourcesScreen {
            onBackRequested: root.close()
        }
    }
    Component {
        id: tenderSettingsPage

        TenderNotifySettingsScreen {
            onBackRequested: root.close()
        }
    }
    Component {
        id: projectsPage

        ProjectsDashboardListScreen {
            onOpenRequested: (location, done) => root.open(location, done)
            onBackRequested: root.close()
        }
    }
    Component {
        id: projectPage

        ProjectDashboardScreen {
            projectId: root.target.id
            week: root.target.week
            onOpenRequested: (location, done) => root.open(location, done)
            onBackRequested: root.close()
        }
    }
}
