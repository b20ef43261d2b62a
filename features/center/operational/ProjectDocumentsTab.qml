import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Drive
import Velto.Widgets

// The header, the rows and the empty note's button are made by loaders of the list view and the
// note, which a bound component refuses: they reach the tab by id.
// qmllint disable unqualified

// The project's documents grouped by type, with the type chips, the server search and the add
// button; each row opens by its source and has its menu of actions.
Item {
    id: root

    required property string projectId

    // A form to push on the page, with what its header shows.
    signal formOpened(FormPageState form, var head)
    signal imageOpened(var image)
    signal toastShown(string message, bool bad)
    signal askDelete(string title, string message, string id)

    // The empty note's texts (a plain map for the view).
    readonly property var emptyNote: docs.empty
    // The add sheet's rows, each with the colour of its icon.
    readonly property var sources: {
        const rows = docs.addSources();
        return rows.map(row => Object.assign({
                "color": CenterUi.tone(row.tone)
            }, row));
    }

    objectName: "projectDocuments"

    // The confirmed delete of a document.
    function remove(id: string) {
        docs.remove(id);
    }
    // "Unduh / bagikan" of the picture viewer.
    function download(id: string) {
        docs.download(id);
    }

    ProjectDocumentsState {
        id: docs

        objectName: "projectDocumentsState"
        projectId: root.projectId
        onFormRequested: (form, head) => root.formOpened(form, head)
        onToast: (message, bad) => root.toastShown(message, bad)
        onImageRequested: image => root.imageOpened(image)
        onDownloadRequested: request => offer.start(request)
    }
    CenterListView {
        id: list

        anchors.fill: parent
        rowGap: Theme.spaceSM
        placeholder: docs.placeholder
        failure: docs.failure
        footerRoom: Theme.spaceXxxxl
        model: docs.groups.length
        onRefreshRequested: docs.reload()
        onRetryRequested: docs.reload()
        headerContent: Column {
            spacing: Theme.spaceS

            SearchBox {
                objectName: "documentsSearch"
                width: list.width - 2 * Theme.spaceL
                hint: "Cari judul, nama file, catatan"
                onChanged: query => docs.setSearch(query)
            }
            FilterChips {
                objectName: "documentTypeChips"
                visible: docs.chips.length > 0
                width: list.width - 2 * Theme.spaceL
                options: docs.chips
                value: docs.filter
                allLabel: docs.allLabel
                onSelected: value => docs.setFilter(value)
            }
            ErrorNote {
                visible: docs.reloadError.length > 0
                width: list.width - 2 * Theme.spaceL
                error: docs.reloadError
                canRetry: true
                onRetry: docs.reload()
            }
            EmptyNote {
                visible: (root.emptyNote.title ?? "").length > 0
                width: list.width - 2 * Theme.spaceL
                glyph: CenterUi.glyph("folder")
                title: root.emptyNote.title ?? ""
                message: root.emptyNote.message ?? ""
                actionControl: root.emptyNote.action === true ? addButton : null
            }
        }

        delegate: Column {
            id: group

            required property int index
            readonly property var entry: docs.groups[group.index]

            x: Theme.spaceL
            width: list.width - 2 * Theme.spaceL
            spacing: Theme.spaceSM

            Row {
                spacing: Theme.spaceS
                topPadding: Theme.spaceS

                CenterIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: group.entry.icon
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.muted
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: group.entry.header
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.labelSmall
                    Accessible.role: Accessible.Heading
                }
            }
            Repeater {
                model: group.entry.rows

                delegate: DocumentRow {
                    id: docRow

                    required property var modelData

                    objectName: "doc_" + docRow.modelData.title
                    width: group.width
                    row: docRow.modelData
                    onTapped: docs.open(docRow.modelData.id)
                    onMenuRequested: {
                        menuSheet.docId = docRow.modelData.id;
                        menuSheet.title = docRow.modelData.title;
                        menuSheet.rows = docs.menu(docRow.modelData.id);
                        menuSheet.open();
                    }
                }
            }
        }
    }
    Component {
        id: addButton

        KitButton {
            objectName: "documentsEmptyAdd"
            text: "Tambah dokumen"
            glyph: "note_add"
            onClicked: root.openAdd()
        }
    }
    KitButton {
        objectName: "documentsAdd"
        visible: docs.canCreate
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        text: "Dokumen"
        glyph: "note_add"
        fill: Theme.accent
        ink: Theme.textOnAccent
        onClicked: root.openAdd()
    }

    function openAdd() {
        addSheet.open();
    }

    ActionSheet {
        id: addSheet

        objectName: "documentSourceSheet"
        parent: Overlay.overlay
        title: "Tambah dokumen"
        rows: root.sources
        onFinished: value => {
            if (value === "veldrive") {
                driveSheet.show([], "Pilih dari VelDrive", "File tetap disimpan di VelDrive", false, "");
            } else if (value !== undefined) {
                docs.addFrom(value);
            }
        }
    }
    DriveFilePickerSheet {
        id: driveSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined && value.length > 0)
                docs.driveFileChosen(value[0]);
        }
    }
    ActionSheet {
        id: menuSheet

        property string docId

        objectName: "documentMenuSheet"
        parent: Overlay.overlay
        onFinished: value => {
            const id = menuSheet.docId;
            if (value === "open")
                docs.open(id);
            else if (value === "download")
                docs.download(id);
            else if (value === "copy")
                docs.copyLink(id);
            else if (value === "edit")
                docs.edit(id);
            else if (value === "delete")
                root.askDelete("Hapus dokumen?", docs.deleteMessage(id), id);
        }
    }
    DocumentFileOffer {
        id: offer

        onToast: (message, bad) => root.toastShown(message, bad)
    }
}
