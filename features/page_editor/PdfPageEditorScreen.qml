import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.PageEditor
import Velto.Widgets

// qmllint disable

// The page editor: organise, split or extract the pages of one PDF in a grid, with undo and
// redo, the selection's commands, the split controls and the output of the mode.
// A focus scope: its keys stay with it while a button or field inside it holds the focus, as a
// button pressed with the mouse takes it.
FocusScope {
    id: root

    // The PDF as an EditorSource map (none: the user is asked for one) and the tool that opened
    // the editor, which gives its mode and hint.
    property var source: ({})
    property string toolId: "organize"
    readonly property var opening: editor.toolOpening(root.toolId)
    property alias slideMs: grid.slideMs
    // The editor, for the parts made on first use (inside them "editor" names their own input).
    readonly property var editorState: editor

    signal backRequested

    // The dialogs, sheets and viewer are made when first wanted: most openings show few of them,
    // and making them all would hold back the first frame of the grid.
    function dialogs() {
        dialogsLoader.active = true;
        return dialogsLoader.item;
    }
    function picker() {
        pickerLoader.active = true;
        return pickerLoader.item;
    }
    function zoom() {
        zoomLoader.active = true;
        return zoomLoader.item;
    }
    function results() {
        resultsLoader.active = true;
        return resultsLoader.item;
    }
    function exporter() {
        exporterLoader.active = true;
        return exporterLoader.item;
    }
    function folderSheet() {
        folderLoader.active = true;
        return folderLoader.item;
    }

    // The keys come back to the screen once its last dialog, sheet or viewer has closed; a popup
    // gives the focus back to the window, not to the screen it stood over.
    function refocus() {
        Qt.callLater(() => {
            const open = (dialogsLoader.item && dialogsLoader.item.anyOpen()) || (zoomLoader.item && zoomLoader.item.visible) || (resultsLoader.item && resultsLoader.item.visible);
            if (!open)
                root.forceActiveFocus();
        });
    }

    // The same for the sheets made elsewhere (the export sheet, the folder picker): whenever the
    // focus falls back to what holds the screen, the screen takes it again.
    Connections {
        function onActiveFocusItemChanged() {
            Qt.callLater(() => {
                const focused = root.Window.activeFocusItem;
                if (!root.visible || root.activeFocus)
                    return;
                for (let holder = root.parent; holder; holder = holder.parent) {
                    if (holder === focused || focused === null) {
                        root.refocus();
                        return;
                    }
                }
            });
        }

        target: root.Window.window
    }

    // Leaves, asking first while there are changes.
    function requestLeave() {
        leaveGuard.tryLeave(() => root.backRequested());
    }

    objectName: "pdfPageEditor"
    focus: true
    Component.onCompleted: {
        // After the first frame, so that a password prompt has a window to open in.
        if (editor.hasFile(root.source))
            Qt.callLater(() => editor.start(root.source, root.opening.mode ?? 0, root.opening.hint ?? ""));
        else
            Qt.callLater(() => root.picker().ask());
        root.forceActiveFocus();
    }

    Rectangle {
        anchors.fill: parent
        color: VeltoColors.paper
    }
    // Every way out (the back arrow, the sidebar, Escape, Alt+Left, the mouse's back button) asks
    // while there are changes.
    LeaveGuard {
        id: leaveGuard

        active: editor.canUndo
        onAsked: root.dialogs().askLeave()
    }
    PageEditorState {
        id: editor

        objectName: "pageEditorState"
        onToast: (text, bad, undoAction) => {
            if (undoAction)
                toasts.show(text, bad, "Urungkan", () => editor.undo());
            else
                toasts.show(text, bad, "", null);
        }
        onPasswordRequested: (name, retry) => root.dialogs().askPassword(name, retry)
        onExportRequested: (path, name, source) => root.exporter().show(path, name, source, false, true, false)
        onResultsReady: root.results().open()
        onFolderRequested: folders => root.folderSheet().show(folders, "Workspace", "Simpan ke folder…", "")
    }
    // Mouse or touch: the hint's wording and how drags start follow the last pointer. The mouse
    // tells by moving over the screen; a press is seen by the handlers above everything, as the
    // grid, the bars and their buttons take the presses they get.
    HoverHandler {
        id: hover

        // Where the mouse was last seen: the window repeats a hover at a resting cursor when
        // the scene under it changes, and after a touch at the place touched, neither of which
        // is a sign of the mouse being used.
        property point seenAt: Qt.point(-1, -1)

        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onPointChanged: {
            const at = hover.point.scenePosition;
            if (at === hover.seenAt || (at.x === hover.seenAt.x && at.y === hover.seenAt.y))
                return;
            hover.seenAt = at;
            if (!editor.pointerMode)
                editor.pointerMode = true;
        }
    }
    Item {
        anchors.fill: parent
        z: 30

        PointHandler {
            id: touch

            acceptedDevices: PointerDevice.TouchScreen | PointerDevice.Stylus
            onActiveChanged: {
                if (active)
                    editor.pointerMode = false;
            }
            onPointChanged: {
                if (touch.active)
                    hover.seenAt = touch.point.scenePosition;
            }
        }
        PointHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onActiveChanged: {
                if (active)
                    editor.pointerMode = true;
            }
        }
    }
    Shortcut {
        sequence: "Ctrl+Z"
        enabled: root.activeFocus && !editor.busy
        onActivated: editor.undo()
    }
    Shortcut {
        sequences: ["Ctrl+Shift+Z", "Ctrl+Y"]
        enabled: root.activeFocus && !editor.busy
        onActivated: editor.redo()
    }
    Shortcut {
        sequence: "Ctrl+A"
        enabled: root.activeFocus
        onActivated: editor.selectAll()
    }
    Shortcut {
        sequence: "Esc"
        enabled: root.activeFocus
        onActivated: editor.clearSelection()
    }
    Shortcut {
        sequence: "Del"
        enabled: root.activeFocus && editor.mode === 0 && !editor.busy
        onActivated: editor.remove()
    }
    Shortcut {
        sequence: "R"
        enabled: root.activeFocus && editor.mode === 0 && !editor.busy
        onActivated: editor.rotate(1)
    }
    BigAppBar {
        id: bar

        objectName: "pageEditorBar"
        width: parent.width
        title: editor.title
        subtitle: editor.subtitle
        canGoBack: true
        backGlyph: editor.selecting ? Theme.iconClose : Theme.iconBack
        backLabel: editor.selecting ? "Batal memilih" : "Kembali"
        onBack: {
            if (editor.selecting)
                editor.clearSelection();
            else
                root.requestLeave();
        }

        IconToolButton {
            objectName: "pageUndo"
            glyph: "undo"
            tooltip: "Urungkan (Ctrl+Z)"
            enabled: editor.canUndo && !editor.busy
            onClicked: editor.undo()
        }
        IconToolButton {
            objectName: "pageRedo"
            glyph: "redo"
            tooltip: "Ulangi (Ctrl+Y)"
            enabled: editor.canRedo && !editor.busy
            onClicked: editor.redo()
        }
        IconToolButton {
            id: menuButton

            objectName: "pageMenuButton"
            visible: !editor.loading && editor.loadError.length === 0
            enabled: !editor.busy
            glyph: "more_vert"
            tooltip: "Menu lainnya"
            onClicked: {
                menuLoader.active = true;
                menuLoader.item.popupUnder(menuButton);
            }

            Loader {
                id: menuLoader

                active: false

                sourceComponent: Component {
                    KitMenu {
                        entries: [{
                                "action": "selectAll",
                                "glyph": "select_all",
                                "label": "Pilih semua",
                                "visible": editor.mode !== 1
                            }, {
                                "action": "range",
                                "glyph": "format_list_numbered",
                                "label": "Pilih rentang…",
                                "visible": editor.mode !== 1
                            }, {
                                "action": "invert",
                                "glyph": "flip",
                                "label": "Balik pilihan",
                                "visible": editor.mode !== 1
                            }, {
                                "action": "organize",
                                "glyph": "grid_view",
                                "label": "Mode atur halaman",
                                "visible": editor.mode !== 0
                            }, {
                                "action": "split",
                                "glyph": "call_split",
                                "label": "Mode pisah",
                                "visible": editor.mode !== 1
                            }, {
                                "action": "extract",
                                "glyph": "unarchive",
                                "label": "Mode ekstrak",
                                "visible": editor.mode !== 2
                            }]
                        onFinished: value => {
                            switch (value) {
                            case "selectAll":
                                editor.selectAll();
                                break;
                            case "range":
                                root.dialogs().askRange();
                                break;
                            case "invert":
                                editor.invertSelection();
                                break;
                            case "organize":
                                editor.mode = 0;
                                break;
                            case "split":
                                editor.mode = 1;
                                break;
                            case "extract":
                                editor.mode = 2;
                                break;
                            }
                        }
                    }
                }
            }
        }
    }
    Item {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        BusyIndicator {
            anchors.centerIn: parent
            running: editor.loading
            visible: editor.loading
        }
        EmptyState {
            objectName: "pageEditorError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceXl, Theme.sizeFormWidth)
            visible: editor.loadError.length > 0
            tone: VeltoColors.bad
            glyph: editor.loadError === "password" ? Theme.iconLock : "broken_image"
            title: "PDF tidak dapat dibuka"
            message: editor.loadError === "password" ? "PDF ini dilindungi kata sandi. Buka lagi dan masukkan sandinya." : "Berkas mungkin rusak. Coba alat \"Perbaiki PDF\" lebih dulu."
            hasAction: true
            actionLabel: editor.loadError === "password" ? "Masukkan sandi" : "Kembali"
            actionGlyph: editor.loadError === "password" ? Theme.iconKey : Theme.iconBack
            onAction: {
                if (editor.loadError === "password")
                    editor.retryOpen();
                else
                    root.requestLeave();
            }
        }
        ColumnLayout {
            anchors.fill: parent
            visible: !editor.loading && editor.loadError.length === 0
            spacing: 0

            PageEditorBand {
                Layout.fillWidth: true
                editor: root.editorState
            }
            PageGrid {
                id: grid

                Layout.fillWidth: true
                Layout.fillHeight: true
                editor: root.editorState
                onZoomRequested: position => root.zoom().show(position)
                onAddRequested: root.dialogs().askAdd()
            }
            PageEditorBottomBar {
                Layout.fillWidth: true
                editor: root.editorState
                onMoveRequested: root.dialogs().askMove()
            }
        }
        // While busy the page takes no input; the status is read out as it changes.
        Rectangle {
            objectName: "pageEditorBusy"
            anchors.fill: parent
            visible: editor.busy
            color: VeltoColors.scrim

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
            }
            SoftCard {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spaceXl, Theme.sizeDialogWidth)
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    ProgressBar {
                        Layout.fillWidth: true
                        indeterminate: editor.progress < 0
                        value: Math.max(0, editor.progress)
                    }
                    Label {
                        objectName: "pageEditorStatus"
                        Layout.fillWidth: true
                        text: editor.busyLabel
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: editor.busyLabel
                        Accessible.description: "status"
                    }
                }
            }
        }
    }
    Loader {
        id: pickerLoader

        active: false

        sourceComponent: Component {
            PdfPickOne {
                onPicked: source => editor.start(source, root.opening.mode ?? 0, root.opening.hint ?? "")
                onNothing: root.backRequested()
            }
        }
    }
    Loader {
        id: dialogsLoader

        active: false

        sourceComponent: Component {
            PageEditorDialogs {
                editor: root.editorState
                onLeaveConfirmed: {
                    editor.discard();
                    leaveGuard.proceed();
                }
                onLeaveCancelled: leaveGuard.cancel()
                onDismissed: root.refocus()
            }
        }
    }
    Loader {
        id: zoomLoader

        active: false

        sourceComponent: Component {
            PageZoomViewer {
                editor: root.editorState
                onClosed: root.refocus()
            }
        }
    }
    Loader {
        id: resultsLoader

        active: false

        sourceComponent: Component {
            PageResultsSheet {
                parent: Overlay.overlay
                editor: root.editorState
                onClosed: root.refocus()
            }
        }
    }
    Loader {
        id: exporterLoader

        active: false

        sourceComponent: Component {
            EditorExportSheet {
            }
        }
    }
    Loader {
        id: folderLoader

        active: false

        sourceComponent: Component {
            FolderTreeSheet {
                parent: Overlay.overlay
                onFinished: value => editor.answerFolder(value === undefined ? "" : String(value))
            }
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
        z: 20
    }
}
