pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Center
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums, nor members of maps and
// lists handed over from C++.
// qmllint disable

// "Data Pribadi Saya": the privacy notice until it is accepted, then the data with its masked
// values and history, the documents with their versions, and the history of every change.
Rectangle {
    id: root

    required property var route
    readonly property int initialTab: Math.max(0, Math.min(2, root.route && root.route.args && root.route.args.tab !== undefined ? Number(root.route.args.tab) : 0))
    property int tab: root.initialTab
    // The upload on its way through its sheets: the type and, for a multi type, its name.
    property string uploadType
    property string uploadLabel

    function startUpload(type: string) {
        if (type.length === 0) {
            typeSheet.open();
            return;
        }
        root.uploadType = type;
        root.uploadLabel = "";
        if (personal.typeIsMulti(type)) {
            labelDialog.title = "Nama " + personal.typeLabel(type).toLowerCase();
            labelDialog.open();
            return;
        }
        sourceSheet.title = personal.typeLabel(type);
        sourceSheet.open();
    }

    color: VeltoColors.paper

    PersonalDataState {
        id: personal

        objectName: "personalDataState"
    }
    PersonalFiles {
        id: files

        onOfferReady: title => {
            offerSheet.title = title;
            offerSheet.open();
        }
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: mainPage
    }
    Component {
        id: updatePage

        PersonalUpdateScreen {
            onClosed: saved => {
                pages.pop();
                if (saved)
                    personal.load();
            }
        }
    }
    Item {
        id: mainPage

        BigAppBar {
            id: bar

            width: parent.width
            title: "Data Pribadi Saya"
            canGoBack: true
            onBack: VeltoOneAppState.router.pop()
        }
        SkeletonList {
            visible: personal.phase === PersonalDataState.Loading
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.spaceL
            rowCount: 5
        }
        ErrorState {
            objectName: "personalError"
            visible: personal.phase === PersonalDataState.Failed
            anchors.top: bar.bottom
            anchors.topMargin: Theme.spaceXxxl
            width: parent.width
            error: personal.failure
            defaultTitle: "Gagal memuat"
            canRetry: true
            onRetry: personal.load()
        }
        ConsentView {
            visible: personal.phase === PersonalDataState.Consent
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            state: personal
        }
        // The three pages as tabs across the full width.
        KitTabBar {
            id: tabs

            objectName: "personalTabs"
            visible: personal.phase === PersonalDataState.Ready
            anchors.top: bar.bottom
            width: parent.width
            currentIndex: root.tab
            onCurrentIndexChanged: root.tab = tabs.currentIndex

            Repeater {
                model: ["Data", "Dokumen", "Riwayat"]

                delegate: KitTabButton {
                    id: tabButton

                    required property string modelData
                    required property int index

                    objectName: tabs.objectName + "_" + tabButton.index
                    width: tabButton.TabBar.tabBar ? tabButton.TabBar.tabBar.width / 3 : tabButton.implicitWidth
                    text: tabButton.modelData
                    Accessible.name: tabButton.text
                }
            }
        }
        StackLayout {
            visible: personal.phase === PersonalDataState.Ready
            anchors.top: tabs.bottom
            anchors.topMargin: Theme.spaceS
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            currentIndex: root.tab

            DataTab {
                objectName: "personalDataTab"
                state: personal
                onUpdateRequested: index => {
                    const page = pages.push(updatePage);
                    personal.beginUpdate(index, page.form);
                }
                onFieldOpened: field => {
                    historySheet.title = field.label;
                    historySheet.hint = field.hint;
                    historyState.field = field.key;
                    historyState.load();
                    historySheet.open();
                }
            }
            DocumentsTab {
                state: personal
                onUploadRequested: type => root.startUpload(type)
                onDocumentOpened: index => {
                    versionsSheet.index = index;
                    versionsSheet.title = personal.documentTitle(index);
                    versionsSheet.rows = personal.versions(index);
                    versionsSheet.open();
                }
            }
            HistoryTab {
                active: root.tab === 2 && personal.phase === PersonalDataState.Ready
            }
        }
    }
    PersonalHistoryState {
        id: historyState
    }
    VeltoSheet {
        id: historySheet

        property string hint

        parent: Overlay.overlay

        ColumnLayout {
            width: historySheet.width - 2 * Theme.spaceL
            x: Theme.spaceL
            spacing: Theme.spaceM

            ErrorNote {
                Layout.fillWidth: true
                visible: Object.keys(historyState.failure).length > 0
                error: historyState.failure
            }
            SkeletonList {
                Layout.fillWidth: true
                visible: historyState.loading
                rowCount: 3
            }
            Label {
                Layout.fillWidth: true
                visible: !historyState.loading && historySheet.hint.length > 0
                text: historySheet.hint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            EmptyNote {
                Layout.fillWidth: true
                visible: !historyState.loading && Object.keys(historyState.failure).length === 0 && historyState.entries.length === 0
                glyph: "history"
                title: "Belum ada riwayat"
                message: "Isi data ini lewat tombol Perbarui."
            }
            // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
            // it first lays them out can keep one it destroyed and crash.
            Column {
                Layout.fillWidth: true
                visible: historyRows.count > 0
                spacing: Theme.spaceM

                Repeater {
                    id: historyRows

                    model: historyState.loading ? [] : historyState.entries

                    HistoryTile {
                        required property var modelData

                        width: parent ? parent.width : 0
                        entry: modelData
                        showField: false
                    }
                }
            }
            Item {
                Layout.preferredHeight: Theme.spaceL
            }
        }
    }
    VeltoSheet {
        id: versionsSheet

        property int index: -1
        property var rows: []

        parent: Overlay.overlay

        ColumnLayout {
            width: versionsSheet.width - 2 * Theme.spaceL
            x: Theme.spaceL
            spacing: Theme.spaceXs

            // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
            // it first lays them out can keep one it destroyed and crash.
            Column {
                Layout.fillWidth: true
                visible: versionRows.count > 0
                spacing: Theme.spaceXs

                Repeater {
                    id: versionRows

                    model: versionsSheet.rows

                    KitItemDelegate {
                        id: versionRow

                        required property var modelData

                        width: parent ? parent.width : 0
                        Accessible.name: versionRow.modelData.name
                        onClicked: files.download(versionRow.modelData.id, versionRow.modelData.name, versionRow.modelData.mime, false)

                        contentItem: RowLayout {
                            spacing: Theme.spaceM

                            Rectangle {
                                Layout.preferredWidth: 36
                                Layout.preferredHeight: 36
                                radius: 18
                                color: VeltoColors.tint(VeltoColors.kraftDark, VeltoColors.isDark ? 0.192 : 0.12)

                                Label {
                                    anchors.centerIn: parent
                                    text: versionRow.modelData.badge
                                    textFormat: Text.PlainText
                                    font: Theme.badgeLabel
                                    color: VeltoColors.kraftDark
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: versionRow.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.listTitle
                                    color: VeltoColors.text
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: versionRow.modelData.subtitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.bodySmall
                                    color: VeltoColors.muted
                                }
                            }
                            KitIcon {
                                glyph: "open_in_new"
                                size: 18
                                tone: VeltoColors.muted
                            }
                        }
                    }
                }
            }
            KitButton {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spaceL
                text: "Unggah versi baru"
                glyph: "upload"
                onClicked: {
                    const type = personal.documentType(versionsSheet.index);
                    versionsSheet.close();
                    root.startUpload(type);
                }
            }
        }
    }
    ActionSheet {
        id: typeSheet

        parent: Overlay.overlay
        title: "Jenis dokumen"
        rows: personal.documentTypes
        onFinished: value => {
            if (value !== undefined)
                root.startUpload(String(value));
        }
    }
    ActionSheet {
        id: sourceSheet

        objectName: "uploadSourceSheet"
        parent: Overlay.overlay
        rows: [
            {
                "id": "camera",
                "label": "Foto / pindai dengan kamera",
                "icon": "document_scanner"
            },
            {
                "id": "gallery",
                "label": "Dari galeri",
                "icon": "photo_library"
            },
            {
                "id": "file",
                "label": "Berkas PDF / gambar",
                "icon": "attach_file"
            }
        ]
        onFinished: value => {
            if (value !== undefined)
                personal.upload(root.uploadType, root.uploadLabel, String(value));
        }
    }
    AskTextDialog {
        id: labelDialog

        onAnswered: text => {
            if (text.length === 0)
                return;
            root.uploadLabel = text;
            sourceSheet.title = personal.typeLabel(root.uploadType);
            sourceSheet.open();
        }
    }
    FileOfferSheet {
        id: offerSheet

        files: files
    }
}
