import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// A tender entered by hand: the form for a user who may add tenders, a restricted note
// otherwise.
Rectangle {
    id: root

    signal createdTender
    signal backRequested

    color: VeltoColors.paper

    TenderNewState {
        id: page

        objectName: "tenderNew"
        onCreated: root.createdTender()
    }
    Loader {
        anchors.fill: parent
        active: page.phase === "form" && page.form !== null
        sourceComponent: FormPage {
            // The loaded page reads the screen's state by its id.
            form: page.form // qmllint disable unqualified
            onClosed: result => {
                if (!result)
                    root.backRequested();
            }
        }
    }
    BigAppBar {
        id: bar

        visible: page.phase !== "form"
        width: parent.width
        title: "Tambah tender"
        canGoBack: true
        onBack: root.backRequested()
    }
    Column {
        visible: page.phase !== "form"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL

        SkeletonList {
            visible: page.phase === "loading"
            width: parent.width
            rowCount: 4
        }
        CenterErrorView {
            visible: page.phase === "error"
            width: parent.width
            failure: page.failure
            canRetry: true
            onRetry: page.load()
        }
        EmptyNote {
            visible: page.phase === "restricted"
            width: parent.width
            glyph: "lock"
            title: "Akses terbatas"
            message: "Peran Anda belum bisa menambah tender secara manual."
        }
    }
}
