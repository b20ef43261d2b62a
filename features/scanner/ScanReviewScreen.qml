import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Scanner
import Velto.Widgets

// qmllint disable

// The review of a scan: the page large, the thumbnail strip, the page tools and the way out.
Rectangle {
    id: root

    property bool leaving: false

    signal backRequested
    // The camera for more pages: retake replaces the current page.
    signal cameraRequested(bool retake)

    // The pages a camera screen captured.
    function receive(camera: var, retake: bool) {
        review.receivePages(camera, retake);
    }
    // Pages prepared elsewhere and parked under ticket; false when there were none.
    function receiveParked(ticket: string): bool {
        return review.receiveParked(ticket);
    }

    // The leave guard: an unsaved scan asks first.
    function tryLeave() {
        leaveGuard.tryLeave(() => root.backRequested());
    }

    objectName: "scanReviewScreen"
    color: VeltoColors.paper
    Component.onCompleted: review.loadPrefs()

    LeaveGuard {
        id: leaveGuard

        active: review.unsaved && review.pageCount > 0
        question: leaveDialog
        onAsked: leaveDialog.open()
    }
    ScanReviewScreenState {
        id: review

        objectName: "scanReviewState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onEmptied: root.backRequested()
        onCropRequested: (path, quad, turns) => cropLoader.open(path, quad, turns)
        onTextReady: text => textSheet.show(text)
        onPreviewReady: (filter, image) => filterSheet.setPreview(filter, image)
        onFolderRequested: folders => folderSheet.show(folders, "Workspace", "Simpan ke folder…", "")
        onRouteRequested: (location, source) => VeltoOneAppState.router.push(location, source)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: review.pageCount > 0 ? review.title : "Scan Dokumen"
        subtitle: review.pageCount > 0 ? review.subtitle : ""
        canGoBack: true
        onBack: root.tryLeave()

        IconToolButton {
            objectName: "scanOcr"
            visible: review.pageCount > 0
            enabled: !review.busy
            glyph: "notes"
            tooltip: "Teks (OCR)"
            onClicked: review.showText()
        }
        IconToolButton {
            objectName: "scanAddPages"
            visible: review.pageCount > 0
            enabled: !review.busy && !review.importing
            glyph: "add_photo_alternate"
            tooltip: "Tambah halaman"
            onClicked: root.cameraRequested(false)
        }
    }
    ColumnLayout {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceM
        visible: review.pageCount > 0
        spacing: Theme.spaceS

        // The pages side by side, one to the view's width: a swipe (or a drag with the mouse)
        // turns to the next page, and the page index follows where it comes to rest.
        ListView {
            id: pager

            // The page index as the review holds it; a change made elsewhere (a thumbnail, a
            // deletion) is slid to, or shown at once when jumpNext asks so (a reorder).
            readonly property int shown: review.currentIndex
            property bool jumpNext: false

            function showCurrent() {
                slide.stop();
                pager.positionViewAtIndex(pager.shown, ListView.Beginning);
            }

            objectName: "scanPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // The count is the model: a page processed in the background changes what a page
            // shows, not the list, so the view keeps its place.
            model: review.pageCount
            onMovementEnded: {
                const at = pager.indexAt(pager.contentX + pager.width / 2, pager.height / 2);
                if (at >= 0 && at !== review.currentIndex)
                    review.currentIndex = at;
            }
            onShownChanged: {
                if (pager.jumpNext || pager.width <= 0) {
                    pager.jumpNext = false;
                    pager.showCurrent();
                    return;
                }
                slide.stop();
                slide.to = pager.originX + pager.shown * pager.width;
                slide.start();
            }
            onCountChanged: Qt.callLater(pager.showCurrent)
            onWidthChanged: Qt.callLater(pager.showCurrent)

            NumberAnimation {
                id: slide

                target: pager
                property: "contentX"
                duration: 200
                easing.type: Easing.OutCubic
            }

            delegate: ScanPageView {
                required property int index

                width: pager.width
                height: pager.height
                page: review.pages[index] ?? null
                onStampMoved: (stamp, dx, dy, width, height) => review.moveStamp(stamp, dx, dy, width, height)
                onStampRemoveAsked: (stamp, watermark) => {
                    if (watermark) {
                        review.removeStamp(stamp);
                    } else {
                        stampRemoveDialog.index = stamp;
                        stampRemoveDialog.open();
                    }
                }
            }
        }
        ScanThumbStrip {
            Layout.fillWidth: true
            pages: review.pages
            currentIndex: review.currentIndex
            onPicked: index => review.currentIndex = index
            onMoved: (from, to) => {
                pager.jumpNext = true;
                review.movePage(from, to);
                pager.jumpNext = false;
            }
        }
        ScanToolBar {
            Layout.fillWidth: true
            enabled: !review.busy
            onCropClicked: review.crop()
            onFilterClicked: {
                filterSheet.ask(review.currentFilter(), review.pageCount > 1);
                review.previewFilters();
            }
            onRotateClicked: review.rotate()
            onStampClicked: {
                if (review.pageCount > 0)
                    stampSheet.open();
            }
            onRetakeClicked: {
                if (review.pageCount > 0)
                    root.cameraRequested(true);
            }
            onDeleteClicked: review.deletePage()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitButton {
                objectName: "scanShare"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !review.busy
                text: "Bagikan"
                onClicked: exportSheet.show("share")
            }
            KitButton {
                objectName: "scanExport"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                enabled: !review.busy
                fill: VeltoColors.text
                ink: VeltoColors.paper
                text: "Simpan / Ekspor"
                onClicked: exportSheet.show("")
            }
        }
    }
    ScanBusyOverlay {
        anchors.fill: parent
        visible: review.busy
        status: review.status
    }
    ScanFilterSheet {
        id: filterSheet

        onChosen: (filter, all) => review.chooseFilter(filter, all)
    }
    ScanStampSheet {
        id: stampSheet

        onChosen: kind => {
            if (kind === "company")
                exportSheet.show("sign");
            else if (kind === "text" || kind === "watermark")
                stampTextDialog.ask(kind, review.stampText(kind));
            else
                review.addStamp(kind, review.stampText(kind));
        }
    }
    ScanStampTextDialog {
        id: stampTextDialog

        onAnswered: (kind, text) => review.addStamp(kind, text)
    }
    ConfirmDialog {
        id: stampRemoveDialog

        property int index: -1

        objectName: "scanStampRemoveDialog"
        title: "Hapus cap ini?"
        cancelLabel: "Batal"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                review.removeStamp(stampRemoveDialog.index);
        }
    }
    ScanTextSheet {
        id: textSheet

        onCopyRequested: text => review.copyText(text)
        onShareRequested: text => review.shareText(text)
    }
    ScanExportSheet {
        id: exportSheet

        review: review
        onAnswered: options => review.exportWith(options)
    }
    FolderTreeSheet {
        id: folderSheet

        onFinished: value => review.answerFolder(value === undefined ? "" : String(value))
    }
    ConfirmDialog {
        id: leaveDialog

        objectName: "scanLeaveDialog"
        title: "Buang pindaian?"
        message: review.pageCount + " halaman belum disimpan."
        cancelLabel: "Lanjut"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed) {
                review.discard();
                leaveGuard.proceed();
            } else {
                leaveGuard.cancel();
            }
        }
    }
    Loader {
        id: cropLoader

        property string path
        property var quad: []
        property int turns: 0

        function open(path: string, quad: var, turns: int) {
            cropLoader.path = path;
            cropLoader.quad = quad;
            cropLoader.turns = turns;
            cropLoader.active = true;
        }

        anchors.fill: parent
        active: false
        sourceComponent: ScanCropScreen {
            path: cropLoader.path
            startQuad: cropLoader.quad
            startTurns: cropLoader.turns
            onApplied: (quad, turns) => {
                review.applyCrop(quad, turns);
                cropLoader.active = false;
            }
            onBackRequested: cropLoader.active = false
        }
    }
}
