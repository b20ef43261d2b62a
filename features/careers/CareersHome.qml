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
    SegmentedControl {
        id: tabs

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceL
        options: [{
                "value": 0,
                "label": "Ringkasan"
            }, {
                "value": 1,
                "label": "Lowongan"
            }, {
                "value": 2,
                "label": "Kandidat"
            }, {
                "value": 3,
                "label": "Agenda"
            }]
        value: root.tab
        onSelected: value => root.show(value)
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
