pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums, nor members of maps and
// lists handed over from C++.
// qmllint disable

// HR's view of one person: the data with audited reveals and corrections, the documents with all
// their versions and archiving, and the history with its cancellations.
Rectangle {
    id: root

    property alias sub: person.sub
    property alias personName: person.name
    // Something of the person was changed here.
    readonly property alias edited: person.edited
    property int tab: 0
    // The action waiting for its reason: "archive" or "cancel", and its target.
    property string pendingAction
    property string pendingId

    signal closed

    color: VeltoColors.paper

    PersonalHrPersonState {
        id: person

        objectName: "personalHrPersonState"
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
        initialItem: personPage
    }
    Component {
        id: updatePage

        PersonalUpdateScreen {
            onClosed: saved => {
                pages.pop();
                if (saved)
                    person.corrected();
            }
        }
    }
    Item {
        id: personPage

        BigAppBar {
            id: bar

            width: parent.width
            title: person.name
            canGoBack: true
            onBack: root.closed()
        }
        // The three pages as tabs across the full width.
        KitTabBar {
            id: tabs

            objectName: "personalHrPersonTabs"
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
        SkeletonList {
            visible: person.loading
            anchors.top: tabs.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.spaceL
            rowCount: 5
        }
        ErrorState {
            visible: !person.loaded && Object.keys(person.failure).length > 0
            anchors.top: tabs.bottom
            anchors.topMargin: Theme.spaceXxxl
            width: parent.width
            error: person.failure
            defaultTitle: "Gagal memuat"
            canRetry: true
            onRetry: person.reload()
        }
        Flickable {
            id: flick

            visible: person.loaded
            anchors.top: tabs.bottom
            anchors.topMargin: Theme.spaceS
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: content.implicitHeight + Theme.spaceXxl
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: content

                x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
                width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
                spacing: Theme.spaceM

                // Data
                RowLayout {
                    Layout.fillWidth: true
                    visible: root.tab === 0
                    spacing: Theme.spaceS

                    StatTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: person.percent + "%"
                        label: "Kelengkapan"
                        glyph: "donut_large"
                        iconTone: VeltoColors.kraft
                    }
                    StatTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: String(person.verified)
                        label: "Terverifikasi"
                        glyph: Theme.iconVerified
                        iconTone: VeltoColors.ok
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: root.tab === 0 && !person.consent
                    text: "Karyawan belum menyetujui pemberitahuan privasi (belum membuka menu)."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.warn
                }
                // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
                // it first lays them out can keep one it destroyed and crash.
                Column {
                    Layout.fillWidth: true
                    visible: sectionRows.count > 0
                    spacing: Theme.spaceM

                    Repeater {
                        id: sectionRows

                        model: root.tab === 0 ? person.sections : []

                        ColumnLayout {
                            id: section

                            required property var modelData

                            width: parent ? parent.width : 0
                            spacing: Theme.spaceS

                            SectionHeader {
                                Layout.fillWidth: true
                                title: section.modelData.label
                                actionLabel: "Ubah (HR)"
                                onAction: {
                                    const page = pages.push(updatePage);
                                    person.beginUpdate(section.modelData.index, page.form);
                                }
                            }
                            SoftCard {
                                Layout.fillWidth: true

                                Column {
                                    width: section.width

                                    Repeater {
                                        model: section.modelData.fields

                                        FieldRow {
                                            required property var modelData

                                            width: section.width
                                            field: modelData
                                            hr: true
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                // Documents
                EmptyState {
                    Layout.fillWidth: true
                    visible: root.tab === 1 && person.documents.length === 0
                    compact: true
                    glyph: "folder_open"
                    title: "Belum ada dokumen"
                }
                // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
                // it first lays them out can keep one it destroyed and crash.
                Column {
                    Layout.fillWidth: true
                    visible: documentRows.count > 0
                    spacing: Theme.spaceM

                    Repeater {
                        id: documentRows

                        model: root.tab === 1 ? person.documents : []

                        SoftCard {
                            id: doc

                            required property var modelData

                            width: parent ? parent.width : 0
                            innerPadding: Theme.spaceM

                            ColumnLayout {
                                width: parent.width
                                spacing: Theme.spaceXs

                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceS

                                    KitIcon {
                                        glyph: doc.modelData.icon
                                        tone: doc.modelData.archived ? VeltoColors.faint : VeltoColors.kraftDark
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: doc.modelData.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.listTitle
                                        color: VeltoColors.text
                                    }
                                    Pill {
                                        visible: doc.modelData.archived
                                        text: "Diarsipkan"
                                    }
                                    TextLinkButton {
                                        visible: !doc.modelData.archived
                                        text: "Arsipkan"
                                        Accessible.name: "Arsipkan " + doc.modelData.title
                                        onClicked: {
                                            root.pendingAction = "archive";
                                            root.pendingId = doc.modelData.id;
                                            reasonDialog.ask("Arsipkan " + doc.modelData.title, "Alasan (mis. dokumen kedaluwarsa / salah unggah)", "Arsipkan");
                                        }
                                    }
                                }
                                // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
                                // it first lays them out can keep one it destroyed and crash.
                                Column {
                                    Layout.fillWidth: true
                                    visible: versionRows.count > 0
                                    spacing: Theme.spaceXs

                                    Repeater {
                                        id: versionRows

                                        model: doc.modelData.versions

                                        KitItemDelegate {
                                            id: version

                                            required property var modelData

                                            objectName: "hrVersionRow"
                                            width: parent ? parent.width : 0
                                            // A delegate takes no keyboard by default: at a desk
                                            // Tab reaches each version (Return opens it).
                                            focusPolicy: Qt.StrongFocus // qmllint disable
                                            Accessible.name: version.modelData.title
                                            onClicked: files.download(version.modelData.id, version.modelData.name, version.modelData.mime, true)

                                            contentItem: RowLayout {
                                                ColumnLayout {
                                                    Layout.fillWidth: true
                                                    spacing: 0

                                                    Label {
                                                        Layout.fillWidth: true
                                                        text: version.modelData.title
                                                        textFormat: Text.PlainText
                                                        elide: Text.ElideRight
                                                        font: Theme.bodyMedium
                                                        color: VeltoColors.text
                                                    }
                                                    Label {
                                                        Layout.fillWidth: true
                                                        text: version.modelData.subtitle
                                                        textFormat: Text.PlainText
                                                        wrapMode: Text.Wrap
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
                            }
                        }
                    }
                }
                // History
                EmptyState {
                    Layout.fillWidth: true
                    visible: root.tab === 2 && person.history.length === 0
                    compact: true
                    glyph: "history"
                    title: "Belum ada riwayat"
                }
                // Repeated rows sit in a positioner: a Qt 6.4 layout whose repeated items change as
                // it first lays them out can keep one it destroyed and crash.
                Column {
                    Layout.fillWidth: true
                    visible: historyRows.count > 0
                    spacing: Theme.spaceM

                    Repeater {
                        id: historyRows

                        model: root.tab === 2 ? person.history : []

                        HistoryTile {
                            id: tile

                            required property var modelData

                            width: parent ? parent.width : 0
                            entry: tile.modelData
                            showField: true

                            // Only an entry that can be cancelled carries the action, and only
                            // then does the tile keep room for it.
                            actionShown: tile.modelData.cancellable === true

                            TextLinkButton {
                                text: "Tandai dibatalkan"
                                glyph: "undo"
                                onClicked: {
                                    root.pendingAction = "cancel";
                                    root.pendingId = tile.modelData.id;
                                    reasonDialog.ask("Batalkan versi \"" + tile.modelData.label + "\"", "Alasan pembatalan (mis. salah input)", "Batalkan versi");
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    ReasonDialog {
        id: reasonDialog

        onAnswered: reason => {
            if (reason.length === 0)
                return;
            if (root.pendingAction === "archive")
                person.archive(root.pendingId, reason);
            else if (root.pendingAction === "cancel")
                person.cancelVersion(root.pendingId, reason);
        }
    }
    FileOfferSheet {
        id: offerSheet

        files: files
    }
}
