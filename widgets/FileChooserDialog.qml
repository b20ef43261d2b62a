pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Velto.Core
import Velto.Widgets

// The folder model's roles and the layout's attached types are not resolved by the Qt 6.4 linter.
// qmllint disable

// The program's own file chooser, shown in the window where no desktop portal answers: a folder
// at a time (folders first, a click opens one), the files of the chosen type, and "Buka" for the
// picked files, or "Pilih folder ini" for the folder shown. It answers as the toolkit's file
// dialog does: accepted with selectedFiles (or selectedFolder), or rejected.
Dialog {
    id: root

    // 0: one file; 1: several files.
    property int fileMode: 0
    // Picks a folder instead of files.
    property bool selectFolder: false
    // "Label (*.a *.b)" entries; empty: every file.
    property var nameFilters: []
    property url currentFolder
    // The folder shown now. Kept here, not read back from the folder model, which does not
    // report every change of its folder: the path line stayed empty and going up did nothing.
    property url shownFolder: root.currentFolder
    property var selectedFiles: []
    property url selectedFolder
    // The picked files' addresses, in the order they were picked.
    property var picked: []
    // On screen or still fading out: whoever made the dialog keeps it until it has closed.
    property bool showing: false
    // What had the keyboard before the dialog opened. On closing, the style hands the focus to
    // the window's content, where a page's own keys (Escape) no longer reach it; it goes back here.
    property Item focusBefore: null

    // The patterns of the type chosen in the box ("*.pdf *.PDF" of "PDF (*.pdf *.PDF)").
    function patterns(index: int): var {
        if (index < 0 || index >= root.nameFilters.length)
            return [];
        const entry = String(root.nameFilters[index]);
        const open = entry.lastIndexOf("(");
        return open < 0 ? [] : entry.substring(open + 1, entry.length - 1).split(" ");
    }
    function pick(url: url) {
        const key = String(url);
        const at = root.picked.indexOf(key);
        if (root.fileMode === 1)
            root.picked = at < 0 ? root.picked.concat([key]) : root.picked.filter(p => p !== key);
        else
            root.picked = [key];
    }
    // The folder above folder ("file:///a/b" gives "file:///a"), or "" at the top of the disk.
    function parentOf(folder: url): string {
        let path = String(folder).replace(/^file:\/\//, "");
        while (path.length > 1 && path.endsWith("/"))
            path = path.substring(0, path.length - 1);
        if (path.length === 0 || path === "/")
            return "";
        const cut = path.lastIndexOf("/");
        return cut < 0 ? "" : "file://" + (cut === 0 ? "/" : path.substring(0, cut));
    }
    function finish() {
        if (root.selectFolder)
            root.selectedFolder = root.shownFolder;
        else
            root.selectedFiles = root.picked.map(p => Qt.url(p));
        root.accept();
    }

    title: root.selectFolder ? "Pilih folder" : "Pilih berkas"
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXl : 640, 640)
    height: Math.min(parent ? parent.height - 2 * Theme.spaceXl : 560, 560)
    closePolicy: Popup.CloseOnEscape
    padding: 0
    onAboutToShow: {
        root.showing = true;
        root.focusBefore = root.parent ? root.parent.Window.activeFocusItem : null;
        root.picked = [];
        // Each opening starts in the given folder again, and follows it while it changes.
        root.shownFolder = Qt.binding(() => root.currentFolder);
    }

    onClosed: {
        root.showing = false;
        if (root.focusBefore && root.focusBefore.visible)
            root.focusBefore.forceActiveFocus(Qt.PopupFocusReason);
        root.focusBefore = null;
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: ColumnLayout {
        spacing: Theme.spaceXs

        Label {
            objectName: "fileChooserTitle"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.topMargin: Theme.spaceXl
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: VeltoColors.text
            font: Theme.dialogTitle
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceM
            Layout.rightMargin: Theme.spaceXl
            spacing: Theme.spaceXs

            IconToolButton {
                objectName: "fileChooserUp"
                glyph: "arrow_upward"
                tooltip: "Folder di atasnya"
                enabled: root.parentOf(root.shownFolder).length > 0
                onClicked: root.shownFolder = root.parentOf(root.shownFolder)
            }
            Label {
                objectName: "fileChooserPath"
                Layout.fillWidth: true
                text: decodeURIComponent(String(root.shownFolder).replace(/^file:\/\//, ""))
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
        }
    }
    contentItem: Item {
        ListView {
            id: list

            objectName: "fileChooserList"
            anchors.fill: parent
            anchors.leftMargin: Theme.spaceS
            anchors.rightMargin: Theme.spaceS
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            focus: true
            ScrollBar.vertical: ScrollBar {
            }
            model: FolderListModel {
                id: folders

                folder: root.shownFolder
                showDirsFirst: true
                showDotAndDotDot: false
                showHidden: false
                showFiles: !root.selectFolder
                sortCaseSensitive: false
                nameFilters: root.patterns(typeBox.currentIndex)
            }
            delegate: ItemDelegate {
                id: row

                required property string fileName
                required property url fileUrl
                required property bool fileIsDir
                required property var fileSize
                required property var fileModified
                readonly property bool chosen: root.picked.indexOf(String(row.fileUrl)) >= 0

                objectName: "fileChooser_" + row.fileName
                width: ListView.view.width
                implicitHeight: 48
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.ListItem
                Accessible.name: row.fileName
                Accessible.selected: row.chosen
                onClicked: row.fileIsDir ? root.shownFolder = row.fileUrl : root.pick(row.fileUrl)
                // Return opens a folder, or takes the files picked with this one.
                Keys.onReturnPressed: row.enter()
                Keys.onEnterPressed: row.enter()
                function enter() {
                    if (row.fileIsDir) {
                        root.shownFolder = row.fileUrl;
                        return;
                    }
                    if (!row.chosen)
                        root.pick(row.fileUrl);
                    root.finish();
                }
                onDoubleClicked: if (!row.fileIsDir && root.fileMode === 0) {
                    root.pick(row.fileUrl);
                    root.finish();
                }

                background: Rectangle {
                    radius: Theme.radiusTiny
                    color: row.chosen ? Theme.fade(Theme.accent, 0.16) : (row.hovered ? Theme.hover : Theme.transparent)
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: row.fileIsDir ? "folder" : (row.chosen ? "check_circle" : "description")
                        size: 20
                        tone: row.fileIsDir ? Theme.accent : (row.chosen ? Theme.accent : VeltoColors.muted)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.fileName
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        color: VeltoColors.text
                        font: Theme.bodyMedium
                    }
                    Label {
                        visible: !row.fileIsDir
                        text: UiKit.formatBytes(row.fileSize)
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.captionRegular
                    }
                    Label {
                        Layout.preferredWidth: 96
                        horizontalAlignment: Text.AlignRight
                        text: UiKit.formatDate(Qt.formatDateTime(row.fileModified, "yyyy-MM-ddTHH:mm:ss"))
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.captionRegular
                    }
                }
            }
        }
        Label {
            objectName: "fileChooserEmpty"
            anchors.centerIn: parent
            visible: list.count === 0 && folders.status === FolderListModel.Ready
            text: root.selectFolder ? "Tidak ada folder di sini." : "Tidak ada berkas yang cocok di folder ini."
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
    }
    // Too narrow to give the type box its room beside the buttons: it takes a row of its own
    // above them, so neither it nor "Batal" and "Buka" ever leave the card.
    readonly property bool stackedFooter: typeBox.visible && root.width - 2 * Theme.spaceXl - Theme.spaceM - actions.implicitWidth < Math.min(typeBox.implicitWidth, Theme.sizeChart)

    footer: GridLayout {
        columns: root.stackedFooter ? 1 : 2
        columnSpacing: Theme.spaceM
        rowSpacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: root.stackedFooter ? Theme.spaceXl : 0
            Layout.topMargin: Theme.spaceS
            Layout.bottomMargin: root.stackedFooter ? Theme.spaceS : Theme.spaceL
            spacing: Theme.spaceM

            // As wide as its longest type where there is room, narrower (its text cut) where not.
            KitComboBox {
                id: typeBox

                objectName: "fileChooserType"
                Layout.fillWidth: true
                Layout.maximumWidth: typeBox.implicitWidth
                Layout.minimumWidth: Math.min(typeBox.implicitWidth, Theme.sizeThumb)
                visible: root.nameFilters.length > 0 && !root.selectFolder
                model: root.nameFilters.map(entry => UiKit.fileTypeLabel(String(entry)))
                Accessible.name: "Jenis berkas"
            }
            Label {
                Layout.fillWidth: true
                text: root.picked.length > 1 ? root.picked.length + " berkas dipilih" : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
        }
        RowLayout {
            id: actions

            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: Theme.spaceXl
            Layout.leftMargin: root.stackedFooter ? Theme.spaceXl : 0
            Layout.topMargin: root.stackedFooter ? 0 : Theme.spaceS
            Layout.bottomMargin: Theme.spaceL
            spacing: Theme.spaceM

            KitButton {
                objectName: "fileChooserCancel"
                text: "Batal"
                onClicked: root.reject()
            }
            AccentButton {
                objectName: "fileChooserOpen"
                fullWidth: false
                text: root.selectFolder ? "Pilih folder ini" : "Buka"
                enabled: root.selectFolder || root.picked.length > 0
                onClicked: root.finish()
            }
        }
    }
}
