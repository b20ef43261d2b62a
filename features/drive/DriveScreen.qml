import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The storage browser on "/drive": its bar, scope, search and listing, with the dialogs its
// actions ask for, the preview of a file and the pages not yet part of this version.
Rectangle {
    id: root

    required property var route

    // Seen again after a page stood over it (an editor that saved a file here, a tool's result
    // saved to this folder): the listing is read again quietly.
    function shownAgain() {
        drive.sideClosed(true);
    }

    // The keyboard goes back to the page left on top once one over it has closed, so that
    // Escape closes the pages one at a time, top-most first.
    function refocus() {
        const layers = page.overDetails ? [office, preview, generateLayer, page, detailsPage, activityLayer] : [office, preview, detailsPage, activityLayer, generateLayer, page];
        for (const layer of layers) {
            if (layer.active && layer.item) {
                layer.item.forceActiveFocus();
                return;
            }
        }
    }

    color: VeltoColors.paper
    objectName: "driveScreen"

    DriveScreenState {
        id: drive

        objectName: "driveState"
        onToast: (message, bad, label, action) => toasts.show(message, bad, label, action > 0 ? () => drive.toastAction(action) : null)
        onPromptRequested: (title, initial, action, hint) => {
            prompt.title = title;
            prompt.initial = initial;
            prompt.okLabel = action;
            prompt.label = hint;
            prompt.open();
        }
        onConfirmRequested: (title, message, label) => {
            confirm.title = title;
            confirm.message = message;
            confirm.confirmLabel = label;
            confirm.open();
        }
        onFolderTreeRequested: (folders, rootLabel, title, currentId) => tree.show(folders, rootLabel, title, currentId)
        onShareRequested: (name, publicAllowed) => share.show(name, publicAllowed)
        onShareReady: result => shareResult.show(result)
        onPreviewRequested: file => preview.show(file)
        onNewSheetRequested: newSheet.open()
        onUnavailableRequested: title => unavailable.show(title)
        onDetailsRequested: id => detailsPage.show(id)
        onAccessRequested: (id, name, folder) => accessSheet.show(id, name, folder)
        onAiRequested: files => page.showAi(files)
        onGenerateRequested: page.show("generate")
        onOfficeRequested: file => office.show(file)
    }
    Component.onCompleted: drive.open(root.route && root.route.args ? (root.route.args.file ?? "") : "")
    onRouteChanged: drive.openDeepLink(root.route && root.route.args ? (root.route.args.file ?? "") : "")

    DriveBrowserBody {
        anchors.fill: parent
        drive: drive
        onFileMenu: id => fileMenu.show(drive.fileMenu(id), id)
        onFolderMenu: id => folderMenu.show(drive.folderMenu(id), id)
        onFilterSheet: filters.open()
        onOverflow: key => {
            if (key === "trash")
                drive.toggleTrash();
            else if (key === "web")
                drive.openLink("https://drive.demo.invalid");
            else if (!page.show(key))
                unavailable.show(key);
        }
    }
    DriveFilterSheet {
        id: filters

        drive: drive
    }
    DriveMenuSheet {
        id: fileMenu

        onChosen: (id, key) => drive.fileAction(id, key)
    }
    DriveMenuSheet {
        id: folderMenu

        folder: true
        onChosen: (id, key) => drive.folderAction(id, key)
    }
    DriveNewSheet {
        id: newSheet

        heading: "Tambah ke " + drive.placeName
        onFinished: value => {
            if (value !== undefined)
                drive.newChoice(value);
        }
    }
    FolderTreeSheet {
        id: tree

        onFinished: value => drive.answerFolderTree(value === undefined ? null : value)
    }
    DriveShareSheet {
        id: share

        onFinished: value => drive.answerShare(value === undefined ? null : value)
    }
    DriveShareResultSheet {
        id: shareResult

        drive: drive
    }
    PromptDialog {
        id: prompt

        parent: Overlay.overlay
        onAnswered: text => drive.answerPrompt(text === undefined ? null : text)
    }
    ConfirmDialog {
        id: confirm

        parent: Overlay.overlay
        destructive: confirm.confirmLabel !== "Unggah"
        onAnswered: yes => drive.answerConfirm(yes)
    }
    Popup {
        id: ocrDialog

        // Its own opaque ground: the style draws one through a shadow effect that the software
        // renderer leaves out.
        background: Rectangle {
            radius: Theme.radiusSheet
            color: VeltoColors.surface2
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: drive.ocrStatus !== ""

        Row {
            spacing: Theme.spaceL

            BusyIndicator {
                width: Theme.sizeSpinnerSmall
                height: Theme.sizeSpinnerSmall
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: drive.ocrStatus
                textFormat: Text.PlainText
                color: VeltoColors.text
                Accessible.role: Accessible.AlertMessage
            }
        }
    }
    Loader {
        id: preview

        objectName: "drivePreview"
        property var file: ({})

        function show(f) {
            preview.file = f;
            preview.active = true;
            preview.item.forceActiveFocus();
        }

        anchors.fill: parent
        active: false
        z: 10

        sourceComponent: DrivePreviewScreen {
            file: preview.file
            onBack: {
                preview.active = false;
                root.refocus();
            }
        }
    }
    Loader {
        id: office

        property var file: ({})

        function show(f) {
            office.file = f;
            office.active = true;
            office.item.forceActiveFocus();
        }

        anchors.fill: parent
        active: false
        z: 10

        sourceComponent: OfficeViewerScreen {
            file: office.file
            onClosed: {
                office.active = false;
                root.refocus();
            }
            onToast: (message, bad) => toasts.show(message, bad, "", null)
        }
    }
    Loader {
        id: page

        objectName: "drivePage"
        // Opens the side screen of a main-bar or home key; false when there is none yet.
        function show(key) {
            const screens = {
                "shares": sharesPage,
                "activity": activityPage,
                "overview": overviewPage,
                "settings": apiKeysPage,
                "gallery": galleryPage,
                "ai": aiPage,
                "generate": generatePage
            };
            if (!screens[key])
                return false;
            page.sourceComponent = screens[key];
            page.active = true;
            page.item.forceActiveFocus();
            return true;
        }

        // The files the storage AI's questions are limited to when it opens.
        property var aiFiles: []

        // The storage AI with its questions limited to files.
        function showAi(files) {
            page.aiFiles = files;
            page.show("ai");
        }

        // The AI asked from a file's details stands over them, and going back returns there.
        property bool overDetails: false

        anchors.fill: parent
        active: false
        z: page.overDetails ? 9.5 : 8
    }
    // The activity log opened from the overview stands over it, and going back returns there.
    Loader {
        id: activityLayer

        objectName: "driveActivityLayer"
        anchors.fill: parent
        active: false
        z: 8.6

        sourceComponent: DriveActivityScreen {
            onClosed: {
                activityLayer.active = false;
                root.refocus();
            }
        }
    }
    // Document generation stands over the AI page it may be opened from.
    Loader {
        id: generateLayer

        anchors.fill: parent
        active: false
        z: page.overDetails ? 9.6 : 8.5

        // The service stores what it wrote in the storage: the listing and figures follow.
        sourceComponent: DriveGenerateScreen {
            onClosed: {
                generateLayer.active = false;
                root.refocus();
                drive.refresh();
            }
            onToast: (message, bad) => toasts.show(message, bad, "", null)
            onOpenFile: file => drive.openStoredFile(file)
        }
    }
    Component {
        id: sharesPage

        DriveSharesScreen {
            onClosed: page.active = false
            onToast: (message, bad) => toasts.show(message, bad, "", null)
        }
    }
    Component {
        id: overviewPage

        DriveOverviewScreen {
            onClosed: page.active = false
            onOpenFile: file => drive.openStoredFile(file)
            onOpenActivity: {
                activityLayer.active = true;
                activityLayer.item.forceActiveFocus();
            }
        }
    }
    Component {
        id: apiKeysPage

        DriveApiKeysScreen {
            onClosed: page.active = false
            onToast: (message, bad) => toasts.show(message, bad, "", null)
        }
    }
    Component {
        id: aiPage

        DriveAiScreen {
            files: page.aiFiles
            onClosed: {
                page.aiFiles = [];
                page.active = false;
                page.overDetails = false;
                root.refocus();
            }
            onToast: (message, bad) => toasts.show(message, bad, "", null)
            onOpenFile: file => drive.openStoredFile(file)
            onGenerate: {
                generateLayer.active = true;
                generateLayer.item.forceActiveFocus();
            }
        }
    }
    Component {
        id: generatePage

        DriveGenerateScreen {
            onClosed: {
                page.active = false;
                drive.refresh();
            }
            onToast: (message, bad) => toasts.show(message, bad, "", null)
            onOpenFile: file => drive.openStoredFile(file)
        }
    }
    Component {
        id: galleryPage

        DriveGalleryScreen {
            onClosed: page.active = false
        }
    }
    Component {
        id: activityPage

        DriveActivityScreen {
            onClosed: page.active = false
        }
    }
    Loader {
        id: detailsPage

        function show(id) {
            detailsPage.active = true;
            detailsPage.item.details.openFrom(drive, id);
            detailsPage.item.forceActiveFocus();
        }

        anchors.fill: parent
        active: false
        z: 9

        sourceComponent: DriveDetailsScreen {
            onClosed: changed => {
                detailsPage.active = false;
                root.refocus();
                drive.sideClosed(changed);
            }
            onOpenFile: id => drive.openFile(id)
            onAskAi: id => {
                page.overDetails = true;
                drive.fileAction(id, "ai");
            }
            onEditAccess: (id, name) => {
                accessSheet.fromDetails = true;
                accessSheet.show(id, name, false);
            }
        }
    }
    DriveAccessSheet {
        id: accessSheet

        // Opened from the details page: a saved change is shown there first.
        property bool fromDetails: false

        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onFinished: value => {
            const saved = value === true;
            if (accessSheet.fromDetails && detailsPage.item) {
                if (saved)
                    detailsPage.item.details.accessSaved();
            } else {
                drive.sideClosed(saved);
            }
            accessSheet.fromDetails = false;
        }
    }
    Rectangle {
        id: unavailable

        property string title

        function show(t) {
            unavailable.title = t;
            unavailable.visible = true;
        }

        anchors.fill: parent
        visible: false
        z: 11
        color: VeltoColors.paper
        objectName: "driveUnavailable"

        BigAppBar {
            id: unavailableBar

            width: parent.width
            title: "Belum tersedia"
            canGoBack: true
            onBack: unavailable.visible = false
        }
        EmptyState {
            anchors.top: unavailableBar.bottom
            anchors.topMargin: Theme.spaceXxxl
            width: parent.width
            glyph: Theme.iconFeatureOff
            title: "Belum tersedia"
            message: "Fitur ini belum tersedia di versi ini."
        }
        MouseArea {
            anchors.fill: parent
            z: -1
        }
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
        z: 20
    }
}
