pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// One note: its title and body (written with the marks styled, or read with its checklist
// ticked by a tap), labels, pictures, pin, colour, archive, deletion and sharing; saved while
// typing.
Rectangle {
    id: root

    property var route: ({})
    readonly property var args: root.route.args ?? {}
    // The body as of the last change handled, for continuing lists.
    property string previousBody
    // The body field has had the cursor: until then a toolbar action acts at the end.
    property bool bodyTouched: false
    property bool applying: false

    function leave() {
        editor.flush();
        VeltoOneAppState.router.pop();
    }
    function startEditing() {
        editor.editing = true;
        body.forceActiveFocus();
    }
    // Shows a rule's result in the body field and saves it.
    function apply(edit: var) {
        root.applying = true;
        body.text = edit.text;
        body.select(edit.start, edit.end);
        root.applying = false;
        root.previousBody = edit.text;
        editor.body = edit.text;
    }
    function format(action: string) {
        if (!editor.editing)
            editor.editing = true;
        const start = root.bodyTouched ? body.selectionStart : -1;
        const end = root.bodyTouched ? body.selectionEnd : -1;
        root.apply(markdown.format(action, body.text, start, end));
        root.bodyTouched = true;
        body.forceActiveFocus();
    }

    objectName: "noteEditorScreen"
    color: NoteColors.bg(editor.color)
    Component.onCompleted: {
        if ((root.args.id ?? "") !== "")
            editor.open(String(root.args.id));
        else
            editor.openNew(String(root.args.label ?? ""), root.args.checklist === true);
        root.previousBody = editor.body;
        if ((root.args.id ?? "") === "")
            Qt.callLater(() => root.args.checklist === true ? body.forceActiveFocus() : title.forceActiveFocus());
    }

    NoteEditorState {
        id: editor

        objectName: "noteEditorState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    MarkdownLiteEditor {
        id: markdown

        document: body.textDocument
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Catatan"
        canGoBack: true
        onBack: root.leave()

        IconToolButton {
            objectName: "notePin"
            visible: !editor.notFound
            glyph: "push_pin"
            tone: editor.pinned ? Theme.accent : VeltoColors.text
            tooltip: editor.pinned ? "Lepas sematan" : "Sematkan"
            onClicked: editor.togglePin()
        }
        IconToolButton {
            objectName: "noteMoreButton"
            visible: !editor.notFound
            glyph: "more_vert"
            tooltip: "Lainnya"
            onClicked: more.open()
        }
    }
    EmptyState {
        visible: editor.notFound
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: Theme.spaceXxl
        glyph: "sticky_note_2"
        title: "Catatan tidak ditemukan"
        message: "Mungkin sudah dihapus di perangkat lain."
        hasAction: true
        actionGlyph: "arrow_back"
        actionLabel: "Kembali ke Catatan"
        // Opened straight from a link there is no page beneath: the notes take its place.
        onAction: {
            if (!VeltoOneAppState.router.pop())
                VeltoOneAppState.router.go("/notes");
        }
    }
    Flickable {
        id: flick

        visible: !editor.notFound
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: toolbar.top
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceXxxl
        clip: true

        TapHandler {
            onTapped: if (!editor.editing)
                root.startEditing()
        }
        ContentWidth {
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Flow {
                    visible: editor.images.length > 0 || editor.uploading
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceS
                    spacing: Theme.spaceS

                    Repeater {
                        model: editor.images

                        NoteImage {
                            required property string modelData

                            source: editor.imageSource(modelData)
                            onOpenRequested: viewer.openFor(modelData)
                        }
                    }
                    Rectangle {
                        visible: editor.uploading
                        width: 132
                        height: 132
                        radius: 16
                        color: VeltoColors.paper2
                        Accessible.name: "Mengunggah gambar"

                        BusyIndicator {
                            anchors.centerIn: parent
                            running: editor.uploading
                        }
                    }
                }
                TextArea {
                    id: title

                    objectName: "noteTitle"
                    Layout.fillWidth: true
                    placeholderText: "Judul"
                    Accessible.name: "Judul"
                    wrapMode: TextEdit.Wrap
                    text: editor.title
                    font: Theme.headlineSmall
                    background: null
                    onTextChanged: if (activeFocus)
                        editor.title = text
                    onActiveFocusChanged: if (activeFocus)
                        editor.editing = true
                    Keys.onReturnPressed: root.startEditing()
                    Keys.onEnterPressed: root.startEditing()
                }
                Flow {
                    visible: editor.labels.length > 0
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: editor.labels

                        NoteLabelChip {
                            required property string modelData

                            label: modelData
                            glyph: "label"
                            Accessible.name: "Label " + modelData + ", ketuk untuk mengubah label"
                            onClicked: labels.ask(editor.labelChoices(), editor.labels)
                        }
                    }
                }
                TextArea {
                    id: body

                    objectName: "noteBody"
                    visible: editor.editing
                    Layout.fillWidth: true
                    // Room for eight lines of the body's text before it grows.
                    Layout.minimumHeight: 8 * bodyLines.lineSpacing + topPadding + bottomPadding
                    wrapMode: TextEdit.Wrap
                    placeholderText: "Mulai menulis…\n\nTips: \"- [ ] \" untuk checklist, \"- \" untuk butir, **tebal**."
                    Accessible.name: "Isi catatan"
                    text: editor.body
                    textFormat: TextEdit.PlainText
                    font: Theme.studioCaption
                    background: null

                    FontMetrics {
                        id: bodyLines

                        font: body.font
                    }
                    onActiveFocusChanged: if (activeFocus)
                        root.bodyTouched = true
                    onTextChanged: {
                        if (root.applying || !activeFocus)
                            return;
                        const next = markdown.continued(root.previousBody, text, cursorPosition);
                        if (next.text !== undefined) {
                            root.apply(next);
                            return;
                        }
                        root.previousBody = text;
                        editor.body = text;
                    }
                }
                MarkdownLiteView {
                    visible: !editor.editing
                    Layout.fillWidth: true
                    text: editor.body
                    fontSize: 15.5
                    interactive: true
                    onEdited: newBody => {
                        root.previousBody = newBody;
                        editor.tick(newBody);
                    }
                }
                Label {
                    objectName: "noteFooter"
                    Layout.topMargin: Theme.spaceL
                    text: editor.footer
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
        }
    }
    Rectangle {
        id: toolbar

        visible: !editor.notFound
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: visible ? tools.implicitHeight + 2 * Theme.spaceS : 0
        color: Qt.darker(NoteColors.bg(editor.color), VeltoColors.isDark ? 0.9 : 1.03)

        RowLayout {
            id: tools

            anchors.fill: parent
            anchors.leftMargin: Theme.spaceM
            anchors.rightMargin: Theme.spaceM

            NoteToolButton {
                glyph: "check_box"
                tooltip: "Checklist"
                onClicked: root.format("Checklist")
            }
            NoteToolButton {
                glyph: "format_list_bulleted"
                tooltip: "Butir"
                onClicked: root.format("Butir")
            }
            NoteToolButton {
                objectName: "noteBold"
                glyph: "format_bold"
                tooltip: "Tebal"
                onClicked: root.format("Tebal")
            }
            NoteToolButton {
                glyph: "title"
                tooltip: "Judul bagian"
                onClicked: root.format("Judul bagian")
            }
            NoteToolButton {
                glyph: "add_photo_alternate"
                tooltip: "Tambah gambar"
                enabled: !editor.uploading
                onClicked: editor.pickImage("gallery")
            }
            Item {
                Layout.fillWidth: true
            }
            KitButton {
                objectName: "noteDone"
                buttonHeight: Theme.sizeOutlinedButton
                glyph: editor.editing ? "" : "edit"
                text: editor.editing ? "Selesai" : "Sunting"
                onClicked: {
                    if (editor.editing) {
                        body.focus = false;
                        editor.finish();
                    } else {
                        root.startEditing();
                    }
                }
            }
        }
    }
    NoteMoreSheet {
        id: more

        parent: Overlay.overlay
        editor: editor
        onLabelsRequested: labels.ask(editor.labelChoices(), editor.labels)
        onShareRequested: {
            const text = editor.shareText();
            if (text.trim() === "")
                VeltoOneAppState.showToast("Catatan masih kosong.", true);
            else if (editor.chatAvailable)
                share.share(text);
            else
                share.copyOnly(text);
        }
        onArchived: VeltoOneAppState.router.pop()
        onDeleteRequested: confirm.ask()
    }
    NoteLabelsSheet {
        id: labels

        parent: Overlay.overlay
        onSaved: chosen => editor.setLabels(chosen)
    }
    NoteShareSheet {
        id: share

        parent: Overlay.overlay
        onSent: (message, route) => VeltoOneAppState.showToast(message, false, "Buka", route)
    }
    NoteDeleteDialog {
        id: confirm

        parent: Overlay.overlay
        onAnswered: yes => {
            if (!yes || !editor.deleteNote())
                return;
            VeltoOneAppState.router.pop();
            VeltoOneAppState.showToast("Catatan dihapus", false);
        }
    }
    Popup {
        id: viewer

        // A page over the window, on an opaque ground of its own: the style draws one through a
        // shadow effect that the software renderer leaves out.
        background: Rectangle {
            color: VeltoColors.paper
        }

        property string imageId

        function openFor(id: string) {
            viewer.imageId = id;
            viewer.open();
        }

        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: true

        NoteImageViewer {
            anchors.fill: parent
            source: viewer.imageId !== "" ? editor.imageSource(viewer.imageId) : ""
            onCloseRequested: viewer.close()
            onRemoveRequested: editor.removeImage(viewer.imageId)
        }
    }
}
