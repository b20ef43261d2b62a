pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// Attendance administration: the access meta, then six tabs that all receive it. A tab is built
// the first time it is shown and then stays alive while the screen lives.
Rectangle {
    id: root

    required property var route
    readonly property string tabArg: root.route && root.route.args && root.route.args.tab !== undefined ? String(root.route.args.tab) : ""
    readonly property var tabs: [
        {
            "label": "Hari ini",
            "glyph": "today",
            "file": "TodayTab.qml"
        },
        {
            "label": "Tinjauan",
            "glyph": "rule",
            "file": "ExceptionReviewTab.qml"
        },
        {
            "label": "Pegawai",
            "glyph": "groups",
            "file": "EmployeesTab.qml"
        },
        {
            "label": "Diradiv",
            "glyph": "fact_check",
            "file": "AttendanceTab.qml"
        },
        {
            "label": "Laporan",
            "glyph": "insights",
            "file": "ReportTab.qml"
        },
        {
            "label": "Master",
            "glyph": "tune",
            "file": "MasterTab.qml"
        }
    ]

    color: VeltoColors.paper

    ManageScreenState {
        id: screen

        objectName: "manageState"
    }
    BigAppBar {
        id: bar

        objectName: "manageBar"
        width: parent.width
        title: "Kelola Diradiv"
        subtitle: screen.subtitle
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    SkeletonList {
        objectName: "metaLoading"
        visible: screen.meta === null && screen.error.length === 0
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 5
    }
    ErrorNote {
        objectName: "metaError"
        visible: screen.meta === null && screen.error.length > 0
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        error: screen.error
        canRetry: true
        onRetry: screen.loadMeta()
    }
    KitTabBar {
        id: tabBar

        objectName: "manageTabs"
        visible: screen.meta !== null
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        currentIndex: screen.tabIndexFor(root.tabArg)
        // The style's bar keeps its chosen tab 48 px in from either edge, which at narrow widths
        // scrolls the first tab half out of sight: this one starts at its first tab and only
        // scrolls as far as it takes to show the chosen one.
        contentItem: ListView {
            model: tabBar.contentModel
            currentIndex: tabBar.currentIndex
            spacing: tabBar.spacing
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.AutoFlickIfNeeded
            highlightRangeMode: ListView.NoHighlightRange
            highlightMoveDuration: 0
            clip: true
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            onWidthChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        }
        background: Rectangle {
            color: VeltoColors.paper

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.sizeHairline
                color: VeltoColors.line
            }
        }

        Repeater {
            model: root.tabs

            delegate: TabButton {
                id: tabButton

                required property var modelData
                required property int index
                readonly property bool counted: tabButton.index === 1 && screen.pendingCount > 0

                objectName: "manageTab" + tabButton.index
                width: implicitWidth
                height: 44
                text: tabButton.modelData.label
                Accessible.name: tabButton.counted ? "Tinjauan, " + screen.pendingCount + " menunggu" : tabButton.modelData.label
                // Return and Enter press it as Space does, as they press every button at the desk.
                Keys.onReturnPressed: event => ManageKit.pressFromKeys(tabButton, event)
                Keys.onEnterPressed: event => ManageKit.pressFromKeys(tabButton, event)
                contentItem: Row {
                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: tabButton.modelData.glyph
                        size: Theme.sizeIconSmall
                        tone: tabButton.checked ? VeltoColors.text : VeltoColors.muted
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tabButton.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.sans(14, Font.Bold, 0)
                        color: tabButton.checked ? VeltoColors.text : VeltoColors.muted
                    }
                    CountBadge {
                        objectName: "pendingBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: tabButton.counted
                        count: screen.pendingCount
                        ringColor: VeltoColors.paper
                    }
                }
                background: Item {
                    Rectangle {
                        visible: tabButton.checked
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        color: Theme.accent
                    }
                }
            }
        }
    }
    StackLayout {
        id: pages

        objectName: "managePages"
        visible: screen.meta !== null
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: tabBar.currentIndex

        Repeater {
            model: root.tabs

            // A tab's root declares "property ManageMeta meta" and may declare the signals
            // toast(string message, bool bad), metaStale() (after a change of employees or master
            // data) and pendingCounted(int count).
            delegate: Loader {
                id: page

                required property var modelData
                required property int index
                property bool visited: false

                objectName: "managePage" + page.index
                active: page.visited && screen.meta !== null
                asynchronous: false
                Component.onCompleted: page.visited = pages.currentIndex === page.index
                onLoaded: {
                    page.item.meta = Qt.binding(() => screen.meta);
                    if (page.item.pendingCounted !== undefined)
                        page.item.pendingCounted.connect(screen.setPendingCount);
                    if (page.item.metaStale !== undefined)
                        page.item.metaStale.connect(screen.loadMeta);
                    if (page.item.toast !== undefined)
                        page.item.toast.connect(toasts.showToast);
                }

                Connections { // qmllint disable
                    target: pages // qmllint disable

                    function onCurrentIndexChanged() {
                        if (pages.currentIndex === page.index)
                            page.visited = true;
                    }
                }
                Binding { // qmllint disable
                    target: page // qmllint disable
                    property: "source" // qmllint disable
                    value: Qt.resolvedUrl(page.modelData.file) // qmllint disable
                    when: page.visited // qmllint disable
                }
            }
        }
    }
    // Above the sheets, so that a refusal shows while the sheet stays open.
    ToastHost {
        id: toasts

        // A tab's message (bad: a failure).
        function showToast(message: string, bad: bool) {
            toasts.show(message, bad, "", null);
        }

        objectName: "manageToasts"
        parent: Overlay.overlay
    }
}
