import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The applicant pipeline as a page of its own: for one job, or one stage ("Lamaran baru").
Rectangle {
    id: root

    property string jobId
    property string title
    property string stage

    signal backRequested
    signal applicantRequested(string id, string name)

    function reload() {
        view.reload();
    }

    objectName: "pipelineScreen"
    color: VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        title: root.title !== "" ? root.title : "Kandidat"
        canGoBack: true
        onBack: root.backRequested()
    }
    PipelineView {
        id: view

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        jobId: root.jobId
        initialStage: root.stage
        onApplicantRequested: (id, name) => root.applicantRequested(id, name)
    }
}
