import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// A compliance item entered by hand: the item form for a manager, a restricted note otherwise.
Rectangle {
    id: root

    signal createdItem
    signal backRequested

    color: VeltoColors.paper

    ComplianceNewState {
        id: page

        objectName: "complianceNew"
        onCreated: root.createdItem()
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
        title: "Tambah pengingat"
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
            message: "Hanya pengelola kepatuhan yang dapat menambah pengingat."
        }
    }
}
