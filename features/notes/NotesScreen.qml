pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// The user's notes: a search, the label chips, the sync line and the notes in two columns with
// the pinned ones first, the archive as a second view, and a card's quick actions.
Rectangle {
    id: root

    property var route: ({})

    objectName: "notesScreen"
    color: VeltoColors.paper
    Component.onCompleted: {
        notes.start(String(root.route.location ?? ""));
        root.syncLabelChips();
    }

    NotesScreenState {
        id: notes

        objectName: "notesState"
        onChanged: root.syncLabelChips()
        onFailed: text => toasts.show(text, true, "", null)
    }
    // The chips as the row holds them, taken again only when the labels themselves change: the
    // store tells of every edit, and a new list would build the row anew at its start, away from
    // the chip just chosen.
    property var labelChips: []

    function syncLabelChips() {
        const next = notes.labels.length > 0 ? [""].concat(notes.labels) : [];
        if (JSON.stringify(next) !== JSON.stringify(root.labelChips))
            root.labelChips = next;
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: notes.title
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            objectName: "notesArchiveView"
            glyph: notes.archived ? "unarchive" : "archive"
            tooltip: notes.archived ? "Catatan aktif" : "Arsip"
            onClicked: notes.archived = !notes.archived
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + 110
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        // The next cards are drawn before the end of the drawn ones comes into view.
        onContentYChanged: if (notes.hasMore && contentY + height > contentHeight - height)
            notes.showMore()
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            target: flick
            running: notes.syncing
            onTriggered: notes.refresh()
        }

        ContentWidth {
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth * 1.5

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                KitTextField {
                    id: search

                    objectName: "notesSearch"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceS
                    leftPadding: Theme.spaceM + searchIcon.width + Theme.spaceS
                    rightPadding: notes.query !== "" ? Theme.spaceXxl + Theme.spaceS : Theme.spaceL
                    hint: "Cari catatan, label, isi…"
                    Accessible.name: "Cari catatan, label, isi…"
                    onTextEdited: notes.query = text

                    KitIcon {
                        id: searchIcon

                        anchors.left: parent.left
                        anchors.leftMargin: Theme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "search"
                        tone: VeltoColors.muted
                    }
                    IconToolButton {
                        visible: notes.query !== ""
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "close"
                        tooltip: "Hapus pencarian"
                        onClicked: {
                            search.text = "";
                            notes.query = "";
                        }
                    }
                }
                // "" stands for "Semua". A mouse has no sideways gesture: the row scrolls with the
                // wheel and its end arrows, and brings a chip the keyboard reaches into view.
                ChipRow {
                    id: labelRow

                    objectName: "notesLabels"
                    visible: root.labelChips.length > 1
                    Layout.fillWidth: true
                    margin: 0
                    implicitHeight: 44
                    model: root.labelChips

                    delegate: NoteLabelChip {
                        required property string modelData

                        objectName: "notesLabel_" + modelData
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        label: modelData === "" ? "Semua" : modelData
                        glyph: modelData === "" ? "" : "label"
                        selected: notes.labelFilter === modelData
                        onClicked: {
                            if (modelData === "")
                                notes.labelFilter = "";
                            else
                                notes.pickLabel(modelData);
                        }
                    }
                }
                NoteSyncLine {
                    Layout.fillWidth: true
                    pendingCount: notes.pendingCount
                    offline: notes.offline
                    syncing: notes.syncing
                }
                // Made only while the notes are read: a visit with them in store never needs it.
                // By file: this Qt refuses to make a bound inline component from a loader.
                Loader {
                    active: !notes.loaded
                    visible: active
                    Layout.fillWidth: true
                    source: "NotesSkeleton.qml"
                }
                Label {
                    visible: notes.loaded && notes.hasPinned
                    text: "DISEMATKAN"
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.labelSmall
                    Accessible.role: Accessible.Heading
                }
                NotesMasonry {
                    visible: notes.loaded && notes.hasPinned
                    Layout.fillWidth: true
                    fold: flick.height
                    leftCards: notes.pinnedLeft
                    rightCards: notes.pinnedRight
                    onActionsRequested: id => actions.openFor(id)
                }
                Label {
                    visible: notes.loaded && notes.hasPinned && notes.hasOthers
                    text: "LAINNYA"
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.labelSmall
                    Accessible.role: Accessible.Heading
                }
                NotesMasonry {
                    objectName: "notesOthers"
                    visible: notes.loaded && notes.hasOthers
                    Layout.fillWidth: true
                    // The first frame reaches down the list's height over both sections.
                    fold: flick.height - (notes.hasPinned ? Math.min(notes.pinnedLeft.estimatedHeight, notes.pinnedRight.estimatedHeight) : 0)
                    leftCards: notes.othersLeft
                    rightCards: notes.othersRight
                    onActionsRequested: id => actions.openFor(id)
                }
                EmptyState {
                    objectName: "notesEmpty"
                    visible: notes.loaded && !notes.hasPinned && !notes.hasOthers
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXl
                    glyph: notes.empty.glyph
                    title: notes.empty.title
                    message: notes.empty.message
                    hasAction: true
                    actionLabel: notes.empty.action
                    onAction: {
                        if (notes.empty.kind === "clear") {
                            search.text = "";
                            notes.query = "";
                        } else if (notes.empty.kind === "active") {
                            notes.archived = false;
                        } else {
                            VeltoOneAppState.router.push(notes.newNoteRoute());
                        }
                    }
                }
            }
        }
    }
    AccentButton {
        objectName: "notesNew"
        visible: !notes.archived
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        glyph: "edit"
        text: "Catatan baru"
        onClicked: VeltoOneAppState.router.push(notes.newNoteRoute())
    }
    NoteQuickActions {
        id: actions

        anchors.fill: parent
        notes: notes
        onDeleted: toasts.show("Catatan dihapus", false, "", null)
    }
    ToastHost {
        id: toasts
    }
}
