import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// One job posting on the recruiters' side: its numbers, funnel, interviews, poster and content,
// with the status actions, the menu and the ways to the pipeline, the editor and the studio.
Rectangle {
    id: root

    property string jobId
    property string title

    signal backRequested
    signal applicantRequested(string id, string name)
    signal pipelineRequested(string jobId, string title, string stage)
    signal editRequested(var job)
    signal studioRequested(var job, bool canManage)
    // The copy of this job replaces this page.
    signal replaceRequested(string jobId)

    function reload() {
        page.load();
    }

    objectName: "jobAdminScreen"
    color: VeltoColors.paper
    Component.onCompleted: page.load()

    JobAdminState {
        id: page

        jobId: root.jobId
        title: root.title
        onConfirmRequested: action => confirm.ask(action)
        onReopenRequested: reopenPicker.openOn(CareersUi.dayFromToday(14))
        onDuplicated: id => root.replaceRequested(id)
        onRemoved: root.backRequested()
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: page.appTitle
        canGoBack: true
        onBack: root.backRequested()

        RoundIconButton {
            id: optionsButton

            visible: page.loaded
            glyph: "more_vert"
            tooltip: "Opsi lowongan"
            fill: Theme.transparent
            onClicked: options.popupUnder(optionsButton)

            KitMenu {
                id: options

                objectName: "jobOptions"
                entries: [{
                        "action": "copy",
                        "glyph": "link",
                        "label": "Salin tautan publik"
                    }, {
                        "action": "open",
                        "glyph": "open_in_new",
                        "label": "Buka halaman lowongan"
                    }, {
                        "action": "duplicate",
                        "glyph": "content_copy",
                        "label": "Duplikat",
                        "visible": page.view.menu ? page.view.menu.duplicate === true : false
                    }, {
                        "action": "unpublish",
                        "glyph": "unpublished",
                        "label": "Tarik ke draf",
                        "visible": page.view.menu ? page.view.menu.unpublish === true : false
                    }, {
                        "action": "remove",
                        "glyph": "delete",
                        "label": "Hapus",
                        "danger": true,
                        "visible": page.view.menu ? page.view.menu.remove === true : false
                    }]
                onFinished: value => {
                    if (value === "copy")
                        page.copyPublicLink();
                    else if (value === "open")
                        page.openPublicLink();
                    else if (value === "duplicate")
                        page.duplicate();
                    else if (value === "unpublish" || value === "remove")
                        confirm.ask(value);
                }
            }
        }
    }
    // The thin line that says a status action is running.
    Rectangle {
        z: 1
        anchors.top: bar.bottom
        width: parent.width
        height: Theme.sizeOutlineStrong
        visible: page.busy
        color: Theme.accent
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: page.loading && !page.loaded
        error: !page.loaded && page.error !== "" ? page.error : null
        empty: !page.loaded
        onRefresh: page.load()
        loadingPlaceholder: JobAdminSkeleton {
        }

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
            }
            PullToRefresh {
                target: flick
                onTriggered: page.load()
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeColumnWidth

                JobAdminBody {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    job: page
                    onEditRequested: root.editRequested(page.record)
                    onStudioRequested: root.studioRequested(page.record, page.canManage)
                    onPipelineRequested: stage => root.pipelineRequested(root.jobId, page.appTitle, stage)
                    onApplicantRequested: (id, name) => root.applicantRequested(id, name)
                }
            }
        }
    }
    ConfirmDialog {
        id: confirm

        property string action

        // The confirmation of one action: "close", "unpublish" or "remove".
        function ask(action: string) {
            confirm.action = action;
            confirm.title = action === "close" ? "Tutup lowongan?" : (action === "unpublish" ? "Tarik dari situs?" : "Hapus lowongan?");
            confirm.message = action === "close" ? "Lowongan tetap tampil dengan label \"Ditutup\" tetapi tidak menerima lamaran baru. Pelamar yang ada tidak terpengaruh." : (action === "unpublish" ? page.unpublishText() : "Hanya lowongan tanpa pelamar yang bisa dihapus. Tindakan ini permanen.");
            confirm.confirmLabel = action === "close" ? "Tutup" : (action === "unpublish" ? "Lanjutkan" : "Hapus");
            confirm.destructive = action === "remove";
            confirm.open();
        }

        onAnswered: yes => {
            if (!yes)
                return;
            if (confirm.action === "close")
                page.close();
            else if (confirm.action === "unpublish")
                page.unpublish();
            else
                page.remove();
        }
    }
    DatePickerDialog {
        id: reopenPicker

        title: "Batas lamaran baru"
        firstDay: CareersUi.dayFromToday(0)
        lastDay: CareersUi.dayFromToday(365)
        onPicked: day => page.reopen(day)
    }
}
