import QtQuick
import QtQuick.Controls
import QtQuick.Pdf
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// An applicant's CV, its pages one below another.
Rectangle {
    id: root

    property string applicantId
    property string name

    signal backRequested

    objectName: "cvViewerScreen"
    color: VeltoColors.paper
    Component.onCompleted: cv.load()

    CvViewerState {
        id: cv

        applicantId: root.applicantId
        name: root.name
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "CV " + root.name
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: cv.loading
        error: cv.error !== "" ? cv.error : null
        empty: cv.path === ""
        onRefresh: cv.load()

        content: Item {
            PdfDocument {
                id: document

                source: cv.path !== "" ? "file://" + cv.path : ""
            }
            PdfMultiPageView {
                anchors.fill: parent
                document: document
            }
        }
    }
}
