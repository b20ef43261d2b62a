import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// One letter: its head, notes, document, verification, signers, details, goods, text and audit
// trail, with the actions its status and the user's rights offer.
Rectangle {
    id: root

    required property var route
    readonly property LetterDetailState letterState: detail
    // The state's maps, read through untyped properties: the linter cannot see their keys.
    readonly property var view: detail.view
    readonly property var record: detail.letter
    // Set when the draft was deleted: the opener reloads its list.
    property bool deleted: false

    function close() {
        if (root.StackView.view && root.StackView.view.depth > 1)
            root.StackView.view.pop();
        else
            CenterUi.back();
    }
    function push(file: string, properties: var): var {
        return pages.push(Qt.resolvedUrl(file), properties);
    }
    function openPdf(preview: bool, version: int, sha: string) {
        root.push("LetterPdfScreen.qml", {
            "letterId": detail.letterId,
            "title": root.view.subject,
            "preview": preview,
            "version": version,
            "expectedSha256": sha,
            "base": "/letters"
        });
    }
    function sign() {
        const page = root.push("SignLetterScreen.qml", {
            "letter": detail.letter,
            "base": "/letters"
        });
        page.finished.connect(ok => {
            if (ok)
                detail.reload();
        });
    }
    function editSigners() {
        const page = root.push("SignersEditorScreen.qml", {
            "letter": detail.letter
        });
        page.saved.connect(() => detail.reload());
    }
    function edit() {
        const page = root.push(root.record.direction === "in" ? "IncomingLetterScreen.qml" : "LetterComposeScreen.qml", {
            "letter": detail.letter
        });
        page.saved.connect(() => detail.reload());
    }
    function chooseAttachment(id: string, attachment: var) {
        if (id === "open")
            downloads.download(detail.attachmentPath(String(attachment.id)), LetterDetailState.attachmentFileName(attachment), String(attachment.content_type ?? ""), {});
        else if (id === "hash") {
            LettersUi.copyText(String(attachment.sha256 ?? ""));
            VeltoOneAppState.showToast("SHA-256 disalin");
        } else if (id === "delete") {
            removeConfirm.attachment = attachment;
            removeConfirm.active = true;
        }
    }
    function chooseMenu(id: string) {
        if (id === "edit")
            root.edit();
        else if (id === "signers")
            root.editSigners();
        else if (id === "preview")
            root.openPdf(true, 0, "");
        else if (id === "delete")
            deleteConfirm.open();
        else if (id.startsWith("status:")) {
            statusPrompt.target = id.substring(7);
            statusPrompt.title = LettersUi.statusPromptTitle(statusPrompt.target);
            statusPrompt.helper = statusPrompt.target === "cancelled" ? "Nomor surat tetap tercatat dan tidak dipakai ulang." : "";
            statusPrompt.open();
        }
    }

    color: VeltoColors.paper

    LetterDetailState {
        id: detail

        objectName: "letterDetail"
        letterId: root.route && root.route.args ? String(root.route.args.id ?? "") : ""
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onPickFailed: message => VeltoOneAppState.showToast(message, true)
        onDeleted: {
            root.deleted = true;
            root.close();
        }
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: main
    }
    Item {
        id: main

        BigAppBar {
            id: bar

            objectName: "letterBar"
            width: parent.width
            title: root.view.title
            canGoBack: true
            onBack: root.close()

            RoundIconButton {
                visible: root.view.shareable === true
                glyph: Theme.iconShare
                fill: Theme.transparent
                tooltip: "Bagikan tautan verifikasi"
                Accessible.name: "Bagikan tautan verifikasi"
                onClicked: LettersUi.shareVerification(root.view.verification.code, root.view.subject, root.record.verification_url ?? "")
            }
            RoundIconButton {
                objectName: "letterMenu"
                visible: (root.view.menu ?? []).length > 0
                glyph: Theme.iconMenu
                fill: Theme.transparent
                tooltip: "Lainnya"
                Accessible.name: "Lainnya"
                onClicked: {
                    menuSheet.rows = root.view.menu.map(entry => ({
                                "id": entry.id,
                                "label": entry.label,
                                "danger": entry.danger
                            }));
                    menuSheet.open();
                }
            }
        }
        SkeletonList {
            visible: detail.phase === "loading"
            anchors.top: bar.bottom
            anchors.margins: Theme.spaceL
            anchors.left: parent.left
            anchors.right: parent.right
            rowCount: 4
        }
        CenterErrorView {
            visible: detail.phase === "error"
            anchors.top: bar.bottom
            anchors.margins: Theme.spaceL
            anchors.left: parent.left
            anchors.right: parent.right
            failure: detail.failure
            canRetry: true
            onRetry: detail.reload()
        }
        Flickable {
            id: flick

            visible: detail.phase === "ready"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: actions.visible ? actions.top : parent.bottom
            contentHeight: body.implicitHeight + 2 * Theme.spaceL
            boundsBehavior: Flickable.DragOverBounds
            clip: true

            PullToRefresh {
                parent: flick.parent
                target: flick
                onTriggered: detail.reload()
            }
            Loader {
                id: body

                x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
                y: Theme.spaceS
                width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                active: detail.phase === "ready"
                sourceComponent: LetterDetailBody {
                    detail: root.letterState
                    onOpenPdf: (preview, version, sha) => root.openPdf(preview, version, sha)
                    onEditSigners: root.editSigners()
                    onQr: (title, code, url) => qrSheet.show(title, code, url)
                    onAddAttachment: addSheet.open()
                    onAttachmentOptions: attachment => {
                        attachmentSheet.attachment = attachment;
                        attachmentSheet.title = attachment.file_name ?? "";
                        attachmentSheet.rows = detail.attachmentMenu(attachment);
                        attachmentSheet.open();
                    }
                    onCreateDisposition: usersSheet.open()
                    onOpenDisposition: disposition => followUp.show(disposition, detail.letterId)
                }
            }
        }
        LetterActionBar {
            id: actions

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: detail.phase === "ready" && (root.view.bar ?? "").length > 0
            kind: root.view.bar ?? ""
            busy: detail.busy
            onReject: reject.start(detail.letter, "/letters")
            onSign: root.sign()
            onPreview: root.openPdf(true, 0, "")
            onFinalize: finalizeConfirm.open()
            onMarkSent: root.chooseMenu("status:sent")
        }
    }
    ActionSheet {
        id: menuSheet

        objectName: "letterMenuSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.chooseMenu(value);
        }
    }
    // The confirmations exist only while they are asked.
    Loader {
        id: finalizeConfirm

        function open() {
            finalizeConfirm.active = true;
        }

        active: false
        sourceComponent: ConfirmDialog {
            objectName: "finalizeConfirm"
            parent: Overlay.overlay
            title: "Finalisasi surat?"
            message: detail.finalizeText()
            confirmLabel: "Finalisasi"
            Component.onCompleted: open()
            onAnswered: confirmed => {
                if (confirmed)
                    detail.finalize();
                Qt.callLater(() => finalizeConfirm.active = false);
            }
        }
    }
    Loader {
        id: deleteConfirm

        function open() {
            deleteConfirm.active = true;
        }

        active: false
        sourceComponent: ConfirmDialog {
            parent: Overlay.overlay
            title: "Hapus draf?"
            message: "Draf surat ini beserta lampirannya akan dihapus permanen."
            confirmLabel: "Hapus"
            destructive: true
            Component.onCompleted: open()
            onAnswered: confirmed => {
                if (confirmed)
                    detail.remove();
                Qt.callLater(() => deleteConfirm.active = false);
            }
        }
    }
    PromptDialog {
        id: statusPrompt

        property string target

        parent: Overlay.overlay
        label: "Catatan (opsional)"
        okLabel: "Simpan"
        multiline: true
        onAnswered: text => {
            if (text !== undefined)
                detail.changeStatus(statusPrompt.target, text);
        }
    }
    ActionSheet {
        id: addSheet

        objectName: "attachmentAddSheet"
        parent: Overlay.overlay
        title: "Tambah lampiran"
        rows: [
            {
                "id": "camera",
                "label": "Foto / pindai dengan kamera",
                "icon": CenterUi.glyph("document_scanner")
            },
            {
                "id": "gallery",
                "label": "Pilih dari galeri",
                "icon": CenterUi.glyph("photo_library")
            },
            {
                "id": "file",
                "label": "Pilih berkas (PDF, Office, ZIP)",
                "icon": CenterUi.glyph("attach_file")
            }
        ]
        onFinished: value => {
            if (value !== undefined)
                detail.addAttachments(value);
        }
    }
    ActionSheet {
        id: attachmentSheet

        property var attachment: ({})

        objectName: "attachmentSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.chooseAttachment(value, attachmentSheet.attachment);
        }
    }
    Loader {
        id: removeConfirm

        property var attachment: ({})

        active: false
        sourceComponent: ConfirmDialog {
            parent: Overlay.overlay
            title: "Hapus lampiran?"
            message: removeConfirm.attachment.file_name ?? ""
            confirmLabel: "Hapus"
            destructive: true
            Component.onCompleted: open()
            onAnswered: confirmed => {
                if (confirmed)
                    detail.removeAttachment(String(removeConfirm.attachment.id));
                Qt.callLater(() => removeConfirm.active = false);
            }
        }
    }
    LetterDownload {
        id: downloads
    }
    DispositionUsersSheet {
        id: usersSheet

        parent: Overlay.overlay
        onFinished: users => {
            if (users !== undefined && users.length > 0)
                pages.push(dispositionForm, {
                    "form": detail.dispositionForm(users)
                });
        }
    }
    Component {
        id: dispositionForm

        FormPage {
            id: shownForm

            // Made by the stack from its component, so the stack removes it when it is popped.
            onClosed: pages.pop()
        }
    }
    DispositionSheet {
        id: followUp

        parent: Overlay.overlay
        onFinished: saved => {
            if (saved === true)
                detail.reload();
        }
    }
    QrSheet {
        id: qrSheet

        objectName: "qrSheet"
        parent: Overlay.overlay
        subject: root.view.subject ?? ""
    }
    RejectFlow {
        id: reject

        onDone: ok => {
            if (ok)
                detail.reload();
        }
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
}
