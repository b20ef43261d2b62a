pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// One note: its title and body (written, or read with its checklist ticked by a tap), its
// pictures and the way to add one; saved while typing.
Rectangle {
    id: root

    property var route: ({})
    readonly property var args: root.route.args ?? {}

    objectName: "noteEditorScreen"
    color: NoteColors.bg(editor.color)
    Component.onCompleted: {
        if ((root.args.id ?? "") !== "")
            editor.open(String(root.args.id));
        else
            editor.openNew(String(root.args.label ?? ""), root.args.checklist === true);
    }

    NoteEditorState {
        id: editor

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Catatan"
        canGoBack: true
        onBack: {
            editor.flush();
            VeltoOneAppState.router.pop();
        }

        NoteToolButton {
            glyph: "add_photo_alternate"
            tooltip: "Tambah gambar"
            enabled: !editor.uploading
            onClicked: editor.pickImage("gallery")
        }
        KitButton {
            buttonHeight: Theme.sizeOutlinedButton
            text: editor.editing ? "Selesai" : "Sunting"
            onClicked: editor.editing ? editor.finish() : editor.editing = true
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceXxxl
        clip: true

        ContentWidth {
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                TextField {
                    objectName: "noteTitle"
                    Layout.fillWidth: true
                    placeholderText: "Judul"
                    text: editor.title
                    font: Theme.titleLarge
                    onTextEdited: editor.title = text
                }
                Flow {
                    visible: editor.images.length > 0 || editor.uploading
                    Layout.fillWidth: true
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
                    objectName: "noteBody"
                    visible: editor.editing
                    Layout.fillWidth: true
                    Layout.minimumHeight: 200
                    wrapMode: TextEdit.Wrap
                    placeholderText: "Tulis catatan…"
                    text: editor.body
                    textFormat: TextEdit.PlainText
                    font: Theme.bodyLarge
                    onTextChanged: if (activeFocus)
                        editor.body = text
                }
                MarkdownLiteView {
                    visible: !editor.editing
                    Layout.fillWidth: true
                    text: editor.body
                    interactive: true
                    onEdited: body => editor.tick(body)
                }
            }
        }
    }
    Popup {
        id: viewer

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
