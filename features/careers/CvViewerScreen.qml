import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Editor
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
    // The document reads on a dark page, whatever the theme.
    color: Theme.videoEditorPage
    Component.onCompleted: cv.load()

    CvViewerState {
        id: cv

        applicantId: root.applicantId
        name: root.name
    }
    Rectangle {
        id: bar

        width: parent.width
        height: Theme.sizeTap + 2 * Theme.spaceS
        color: Theme.videoEditorPage

        IconToolButton {
            id: back

            objectName: "cvBack"
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            glyph: Theme.iconBack
            tooltip: "Kembali"
            tone: Theme.textOnDark
            onClicked: root.backRequested()
        }
        Label {
            objectName: "cvTitle"
            anchors.left: back.right
            anchors.leftMargin: Theme.spaceS
            anchors.right: actionRow.left
            anchors.rightMargin: Theme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            text: "CV · " + root.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.sans(18, Theme.titleLarge.weight, 0)
            color: Theme.textOnDark
            Accessible.role: Accessible.Heading
        }
        Row {
            id: actionRow

            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            visible: cv.path !== ""

            IconToolButton {
                objectName: "cvShare"
                glyph: "share"
                tooltip: "Bagikan CV"
                tone: Theme.textOnDark
                onClicked: cv.share()
            }
            IconToolButton {
                objectName: "cvOpenOutside"
                glyph: "open_in_new"
                tooltip: "Buka di aplikasi lain"
                tone: Theme.textOnDark
                onClicked: cv.openOutside()
            }
        }
    }
    ErrorNote {
        objectName: "cvError"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        visible: cv.error !== ""
        error: cv.error
        canRetry: true
        onRetry: cv.load()
    }
    ArcSpinner {
        objectName: "cvLoading"
        anchors.centerIn: parent
        width: Theme.sizeTap
        height: Theme.sizeTap
        visible: cv.error === "" && cv.path === ""
        running: visible
        tone: Theme.textOnDark
        backdrop: Theme.videoEditorPage
        Accessible.role: Accessible.Indicator
        Accessible.name: "Memuat CV"
    }
    PdfFilePagesView {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: cv.error === "" && cv.path !== ""
        source: cv.path !== "" ? "file://" + cv.path : ""
    }
}
