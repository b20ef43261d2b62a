import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Editor
import Velto.PageEditor
import Velto.PdfEditor
import Velto.Widgets

// qmllint disable

// The PDF editor: the document's pages as a list to annotate, turn, duplicate, delete, reorder
// and select; pages added from other PDFs, pictures or blank; saved through the export sheet.
Rectangle {
    id: root

    // The PDF as an EditorSource map (none: the user is asked for one); the edit tool opens the
    // annotator on the first page at once.
    property var source: ({})
    property string toolId: "edit"
    property bool annotateFirst: root.toolId === "edit"
    readonly property bool selecting: pdfEditor.selectedCount > 0

    signal backRequested

    // Leaves, asking first while there are changes (the leave guard asks for every way out).
    function requestLeave() {
        leaveGuard.tryLeave(() => root.backRequested());
    }
    function annotate(index: int) {
        annotatorLoader.startIndex = index;
        annotatorLoader.active = true;
    }

    objectName: "pdfEditorScreen"
    color: VeltoColors.paper
    Component.onCompleted: {
        if (root.source && root.source.path)
            Qt.callLater(() => pdfEditor.start(root.source, root.annotateFirst));
        else
            Qt.callLater(() => pickerLoader.active = true);
    }

    // A way back while annotating closes the annotator, as its back arrow does.
    BackLayer {
        active: annotatorLoader.active
        onRequested: annotatorLoader.item.closed()
    }
    LeaveGuard {
        id: leaveGuard

        active: pdfEditor.dirty
        question: leave
        onAsked: leave.open()
    }
    PdfEditorState {
        id: pdfEditor

        objectName: "pdfEditorState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onAnnotateRequested: index => Qt.callLater(() => root.annotate(index))
        onExportRequested: (path, name, source) => exporter.show(path, name, source, false, true, false)
        onRouteRequested: (location, extra) => VeltoOneAppState.router.push(location, extra)
        onSplitConfirmRequested: count => {
            splitDialog.message = count + " berkas PDF akan dibuat dan dibagikan sekaligus.";
            splitDialog.open();
        }
    }
    BigAppBar {
        id: bar

        objectName: "pdfEditorBar"
        width: parent.width
        title: root.selecting ? pdfEditor.selectedCount + " dipilih" : pdfEditor.name
        subtitle: root.selecting ? "" : pdfEditor.pageCount + " halaman"
        canGoBack: true
        backGlyph: root.selecting ? Theme.iconClose : Theme.iconBack
        backLabel: root.selecting ? "Batal memilih" : "Kembali"
        onBack: {
            if (root.selecting)
                pdfEditor.clearSelection();
            else
                root.requestLeave();
        }

        IconToolButton {
            visible: root.selecting
            glyph: "select_all"
            tooltip: "Pilih semua"
            onClicked: pdfEditor.selectAll()
        }
        IconToolButton {
            visible: root.selecting
            glyph: "file_copy"
            tooltip: "Ekstrak ke PDF baru"
            enabled: !pdfEditor.busy
            onClicked: pdfEditor.extractSelected()
        }
        IconToolButton {
            visible: root.selecting
            glyph: "delete"
            tooltip: "Hapus terpilih"
            enabled: pdfEditor.selectedCount < pdfEditor.pageCount
            onClicked: pdfEditor.removeSelected()
        }
        IconToolButton {
            visible: !root.selecting
            glyph: "draw"
            tooltip: "Tanda tangani"
            enabled: !pdfEditor.busy && !pdfEditor.loading
            onClicked: pdfEditor.exportDocument(true)
        }
        IconToolButton {
            id: more

            visible: !root.selecting
            glyph: "more_vert"
            tooltip: "Menu lainnya"
            enabled: !pdfEditor.busy && !pdfEditor.loading && !pdfEditor.failed
            onClicked: menu.popupUnder(more)
        }
        KitMenu {
            id: menu

            objectName: "pdfEditorMenu"
            entries: [{
                    "action": "merge",
                    "glyph": "picture_as_pdf",
                    "label": "Gabung PDF lain"
                }, {
                    "action": "images",
                    "glyph": "add_photo_alternate",
                    "label": "Tambah gambar sbg halaman"
                }, {
                    "action": "blank",
                    "glyph": "note_add",
                    "label": "Sisipkan halaman kosong"
                }, {
                    "action": "extract",
                    "glyph": "checklist",
                    "label": "Pilih halaman (ekstrak)"
                }, {
                    "action": "split",
                    "glyph": "call_split",
                    "label": "Pisah per halaman"
                }, {
                    "action": "export",
                    "glyph": "save_alt",
                    "label": "Ekspor / simpan"
                }]
            onFinished: value => {
                if (value === "merge")
                    addSheet.open();
                else if (value === "images")
                    pdfEditor.addImages();
                else if (value === "blank")
                    pdfEditor.addBlank();
                else if (value === "extract")
                    pdfEditor.toggleSelected(0);
                else if (value === "split")
                    pdfEditor.splitAll();
                else if (value === "export")
                    pdfEditor.exportDocument(false);
            }
        }
    }
    Item {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        SkeletonList {
            anchors.fill: parent
            visible: pdfEditor.loading
            rowCount: 4
        }
        EmptyState {
            objectName: "pdfEditorError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceXl, Theme.sizeFormWidth)
            visible: pdfEditor.failed
            tone: VeltoColors.bad
            glyph: Theme.iconLock
            title: "PDF tidak dapat dibuka"
            message: "Berkas mungkin dilindungi kata sandi atau rusak. Buka kunci/perbaiki di komputer, lalu coba lagi."
            hasAction: true
            actionLabel: "Kembali"
            actionGlyph: Theme.iconBack
            onAction: root.backRequested()
        }
        ColumnLayout {
            anchors.fill: parent
            visible: !pdfEditor.loading && !pdfEditor.failed
            spacing: 0

            Label {
                Layout.fillWidth: true
                Layout.margins: Theme.spaceS
                text: root.selecting ? "Ketuk untuk memilih halaman, lalu ekstrak atau hapus." : "Ketuk halaman untuk anotasi · tahan untuk memilih · seret ⋮⋮ untuk mengurutkan."
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
            ListView {
                id: list

                objectName: "pdfEditorPages"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: Theme.spaceXs
                model: pdfEditor.pages
                footer: Item {
                    height: 96
                }

                delegate: PdfEditorPageRow {
                    width: ListView.view.width
                    editor: pdfEditor
                    selecting: root.selecting
                    onAnnotateRequested: index => root.annotate(index)
                }
            }
        }
        KitButton {
            objectName: "pdfEditorSave"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spaceL
            visible: !pdfEditor.loading && !pdfEditor.failed
            enabled: !pdfEditor.busy
            fill: VeltoColors.text
            ink: VeltoColors.paper
            glyph: "save"
            text: "Simpan"
            onClicked: pdfEditor.exportDocument(false)
        }
        Rectangle {
            objectName: "pdfEditorBusy"
            anchors.fill: parent
            visible: pdfEditor.busy
            color: VeltoColors.scrim

            MouseArea {
                anchors.fill: parent
            }
            SoftCard {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spaceXl, Theme.sizeDialogWidth)
                innerPadding: Theme.spaceL

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    BusyIndicator {
                        running: pdfEditor.busy
                    }
                    Label {
                        Layout.fillWidth: true
                        text: pdfEditor.status
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: pdfEditor.status
                        Accessible.description: "status"
                    }
                }
            }
        }
    }
    Loader {
        id: annotatorLoader

        property int startIndex: 0

        anchors.fill: parent
        active: false
        z: 10

        sourceComponent: PdfAnnotateScreen {
            editor: pdfEditor
            startIndex: annotatorLoader.startIndex
            onClosed: {
                annotatorLoader.active = false;
                pdfEditor.annotatorClosed();
            }
        }
    }
    // Only a screen opened without a PDF asks where one comes from.
    Loader {
        id: pickerLoader

        active: false
        onLoaded: pickerLoader.item.ask()

        sourceComponent: Component {
            PdfPickOne {
                onPicked: source => pdfEditor.start(source, root.annotateFirst)
                onNothing: root.backRequested()
            }
        }
    }
    VeltoSheet {
        id: addSheet

        objectName: "pdfEditorAddSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "device")
                pdfEditor.addDevicePdf();
            else if (value === "drive")
                drivePicker.show(["pdf"]);
        }

        MenuRow {
            width: addSheet.width
            glyph: "phone_android"
            title: "Dari perangkat"
            tappable: true
            onActivated: addSheet.closeWith("device")
        }
        MenuRow {
            objectName: "pdfEditorAddFromDrive"
            width: addSheet.width
            glyph: "cloud"
            title: "Dari VelDrive"
            tappable: true
            onActivated: addSheet.closeWith("drive")
        }
    }
    // Only PDFs are offered; the chosen one downloads behind its progress dialog first.
    EditorDrivePickerSheet {
        id: drivePicker

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: value => {
            if (value && value.id !== undefined)
                driveDownload.start(value);
        }
    }
    EditorDownloadDialog {
        id: driveDownload

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onDone: source => {
            if (source)
                pdfEditor.addDownloadedPdf(source);
        }
    }
    ConfirmDialog {
        id: splitDialog

        parent: Overlay.overlay
        title: "Pisah per halaman?"
        confirmLabel: "Pisahkan"
        onAnswered: confirmed => {
            if (confirmed)
                pdfEditor.confirmSplit();
        }
    }
    ConfirmDialog {
        id: leave

        objectName: "pdfEditorLeaveDialog"
        parent: Overlay.overlay
        title: "Tinggalkan editor?"
        message: "Perubahan belum diekspor/disimpan."
        cancelLabel: "Lanjut edit"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed) {
                pdfEditor.discard();
                leaveGuard.proceed();
            } else {
                leaveGuard.cancel();
            }
        }
    }
    EditorExportSheet {
        id: exporter
    }
}
