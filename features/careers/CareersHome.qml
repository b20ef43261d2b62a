import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// "Rekrutmen": the overview, the jobs, every applicant and the agenda.
Rectangle {
    id: root

    property int tab: 0

    signal backRequested
    signal applicantRequested(string id, string name)
    signal pipelineRequested(string title, string stage)
    signal jobRequested(string id, string title)
    signal newJobRequested

    // A page opened from here closed: what it may have changed loads again.
    function refresh() {
        careers.loadSummary();
        if (careers.jobsLoaded)
            careers.loadJobs();
        if (careers.agendaLoaded)
            careers.loadAgenda();
        if (candidates.item)
            candidates.item.reload();
    }

    function show(index: int) {
        root.tab = index;
        if (index === 1 && !careers.jobsLoaded)
            careers.loadJobs();
        if (index === 3 && !careers.agendaLoaded)
            careers.loadAgenda();
    }

    objectName: "careersHome"
    color: VeltoColors.paper
    Component.onCompleted: careers.loadSummary()

    CareersHomeState {
        id: careers
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Rekrutmen"
        canGoBack: true
        onBack: root.backRequested()

        RoundIconButton {
            glyph: "open_in_new"
            tooltip: "Buka admin Careers"
            fill: Theme.transparent
            onClicked: careers.openAdmin()
        }
    }
    // The tab bar: scrolls sideways when the window is narrow, its tabs start at the left.
    Flickable {
        id: tabs

        objectName: "careersTabs"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: tabRow.implicitHeight
        contentWidth: tabRow.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: tabRow

            leftPadding: Theme.spaceL
            rightPadding: Theme.spaceL

            Repeater {
                model: ["Ringkasan", "Lowongan", "Kandidat", "Agenda"]

                AbstractButton {
                    id: tab

                    required property string modelData
                    required property int index
                    readonly property bool current: root.tab === tab.index

                    objectName: "careersTab_" + tab.modelData
                    implicitWidth: tabLabel.implicitWidth + 2 * Theme.spaceL
                    implicitHeight: Theme.sizeTap
                    hoverEnabled: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tab.modelData
                    Accessible.selected: tab.current
                    onClicked: root.show(tab.index)

                    contentItem: Label {
                        id: tabLabel

                        text: tab.modelData
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.labelLarge
                        color: tab.current ? VeltoColors.text : VeltoColors.muted
                    }
                    background: Item {
                        Rectangle {
                            anchors.fill: parent
                            visible: tab.hovered
                            color: VeltoColors.text
                            opacity: 0.04
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: tabLabel.implicitWidth + Theme.spaceM
                            height: 3
                            radius: height / 2
                            visible: tab.current
                            color: Theme.accent
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.top: tabs.bottom
        width: parent.width
        height: 1
        color: VeltoColors.lineSoft
    }
    Item {
        id: body

        anchors.top: tabs.bottom
        anchors.topMargin: Theme.spaceS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        CareersOverview {
            anchors.fill: parent
            visible: root.tab === 0
            home: careers
            onApplicantRequested: (id, name) => root.applicantRequested(id, name)
            onPipelineRequested: (title, stage) => root.pipelineRequested(title, stage)
            onTabRequested: index => root.show(index)
            onNewJobRequested: root.newJobRequested()
        }
        CareersJobsTab {
            anchors.fill: parent
            visible: root.tab === 1
            home: careers
            onJobRequested: (id, title) => root.jobRequested(id, title)
            onNewJobRequested: root.newJobRequested()
        }
        Loader {
            id: candidates

            anchors.fill: parent
            visible: root.tab === 2
            active: root.tab === 2 || candidates.item !== null

            sourceComponent: PipelineView {
                onApplicantRequested: (id, name) => root.applicantRequested(id, name)
                // Moved applicants change the overview's numbers and the jobs' funnels.
                onBulkApplied: {
                    careers.loadSummary();
                    if (careers.jobsLoaded)
                        careers.loadJobs();
                }
            }
        }
        CareersAgendaTab {
            anchors.fill: parent
            visible: root.tab === 3
            home: careers
            onApplicantRequested: id => root.applicantRequested(id, "")
        }
    }
    KitButton {
        objectName: "careersNewJob"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        visible: careers.canManage && root.tab <= 1
        text: "Lowongan baru"
        glyph: Theme.iconAdd
        fill: CareersUi.tone("brand", VeltoColors.isDark)
        ink: CareersUi.tone("onBrand", VeltoColors.isDark)
        onClicked: root.newJobRequested()
    }
}
