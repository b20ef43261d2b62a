import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// The compliance reminders' home: review candidates, active items with their figures, the month
// calendar and every item, with bulk review of selected candidates.
Rectangle {
    id: root

    property string tab
    property bool tabsMade: false
    property int currentTab: 0
    readonly property string currentKey: compliance.tabs.length > root.currentTab ? compliance.tabs[root.currentTab].key : ""
    readonly property bool selecting: compliance.selection.length > 0
    // The tab pages follow the tab keys alone: a new summary or new counts give the same keys,
    // so the pages made so far, with their months and scroll positions, stay.
    readonly property string tabKeys: compliance.hasSummary ? compliance.tabs.map(t => t.key).join(",") : ""

    signal openRequested(string location, var done)
    signal backRequested

    function open(location: string) {
        root.openRequested(location, () => compliance.refreshAll());
    }

    color: VeltoColors.paper

    ComplianceScreenState {
        id: compliance

        objectName: "complianceState"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onChanged: {
            if (compliance.hasSummary && !root.tabsMade) {
                root.tabsMade = true;
                root.currentTab = compliance.initialTab(root.tab);
            }
        }
    }
    BigAppBar {
        id: bar

        objectName: "complianceBar"
        width: parent.width
        title: root.selecting ? compliance.selection.length + " dipilih" : "Pengingat Kontrak"
        canGoBack: true
        // While candidates are chosen the leading button ends the choosing instead.
        backGlyph: root.selecting ? Theme.iconClose : Theme.iconBack
        backLabel: root.selecting ? "Batal pilih" : "Kembali"
        onBack: root.selecting ? compliance.clearSelection() : root.backRequested()

        IconToolButton {
            objectName: "bulkConfirm"
            visible: root.selecting
            glyph: "check_circle_outline"
            tone: VeltoColors.ok
            tooltip: "Konfirmasi terpilih"
            onClicked: bulkDialog.ask("confirm")
        }
        IconToolButton {
            objectName: "bulkDismiss"
            visible: root.selecting
            glyph: "block"
            tone: VeltoColors.bad
            tooltip: "Abaikan terpilih"
            onClicked: bulkDialog.ask("dismiss")
        }
        IconToolButton {
            objectName: "scanAction"
            visible: !root.selecting && compliance.manage
            glyph: "document_scanner"
            tooltip: "Pindai pustaka"
            onClicked: root.open("/insights/compliance/scan")
        }
    }
    Flickable {
        visible: !compliance.hasSummary
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        contentHeight: waiting.implicitHeight
        clip: true

        Column {
            id: waiting

            width: parent.width

            SkeletonList {
                visible: Object.keys(compliance.summaryFailure).length === 0
                width: parent.width
                rowCount: 4
            }
            CenterErrorView {
                visible: Object.keys(compliance.summaryFailure).length > 0
                width: parent.width
                failure: compliance.summaryFailure
                canRetry: true
                onRetry: compliance.loadSummary()
            }
        }
    }
    CountTabBar {
        id: tabBar

        objectName: "complianceTabs"
        visible: compliance.hasSummary
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceL
        tabs: compliance.tabs
        currentIndex: root.currentTab
        onChosen: index => root.currentTab = index
    }
    Item {
        visible: compliance.hasSummary
        anchors.top: tabBar.bottom
        anchors.topMargin: Theme.spaceXs
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Repeater {
            model: root.tabKeys === "" ? [] : root.tabKeys.split(",")

            Loader {
                id: page

                required property string modelData
                required property int index
                readonly property bool shown: page.index === root.currentTab

                anchors.fill: parent
                visible: page.shown
                // A tab is built the first time it is shown and kept while others are.
                active: page.shown || page.item !== null
                sourceComponent: page.modelData === "calendar" ? calendarTab : listTab
                onLoaded: {
                    if (page.modelData !== "calendar")
                        compliance.showList(page.modelData);
                    if (page.item.tab !== undefined)
                        page.item.tab = page.modelData;
                }
            }
        }
    }
    Component {
        id: listTab

        ComplianceListTab {
            screen: compliance
            tab: ""
            onOpenItem: id => root.open(InsightsLinks.complianceItem(id))
        }
    }
    Component {
        id: calendarTab

        ComplianceCalendarView {
            category: compliance.category
            onOpenItem: id => root.open(InsightsLinks.complianceItem(id))
            Component.onCompleted: compliance.calendarReload.connect(calendar.reload)
        }
    }
    KitButton {
        objectName: "addCompliance"
        visible: compliance.manage && !root.selecting
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: "Tambah"
        glyph: "add"
        fill: InsightsUi.color("accent")
        ink: Theme.textOnPrimary
        onClicked: root.open("/insights/compliance/new")
    }
    ConfirmDialog {
        id: bulkDialog

        property string action

        function ask(action: string) {
            const prompt = compliance.bulkPrompt(action);
            bulkDialog.action = action;
            bulkDialog.title = prompt.title;
            bulkDialog.message = prompt.message;
            bulkDialog.confirmLabel = prompt.button;
            bulkDialog.destructive = prompt.danger;
            bulkDialog.open();
        }

        objectName: "bulkDialog"
        parent: Overlay.overlay
        onAnswered: confirmed => {
            if (confirmed)
                compliance.bulk(bulkDialog.action);
        }
    }
}
