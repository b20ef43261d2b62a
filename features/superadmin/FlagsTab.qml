import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "Fitur": every feature flag, grouped by category, with counters, a search, filters, the quick
// switch and the editor. The flags are one list view over a model that filters them, so that
// only the rows in sight are built however many flags there are, and a search makes only the rows
// it brings into sight.
ListView {
    id: root

    property string search
    property string filter: "all"
    readonly property real column: Math.min(root.width, Theme.sizeColumnWidth + 2 * Theme.spaceL)
    property var pendingOff: null

    // The list again, and the user's own feature set with it.
    function reload() {
        load.load();
        SuperadminUi.refreshFeatures(false);
    }

    function quickToggle(flag, on) {
        if (!on) {
            root.pendingOff = flag;
            offConfirm.title = "Nonaktifkan " + String(flag.label ?? "") + "?";
            offConfirm.message = SuperadminUi.offConfirmText(flag);
            offConfirm.open();
            return;
        }
        saver.save(String(flag.key ?? ""), SuperadminUi.quickBody(true));
    }

    function openEditor(flag) {
        editor.flag = flag;
        editor.open();
    }

    objectName: "flagsTab"
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    model: load.loaded ? flagList.model : null
    Component.onCompleted: load.load()
    ScrollBar.vertical: ScrollBar {
    }

    PullToRefresh {
        running: load.loading && load.loaded
        target: root
        onTriggered: root.reload()
    }

    SuperadminLoad {
        id: load

        objectName: "flagsLoad"
        kind: "flags"
    }
    FlagList {
        id: flagList

        objectName: "flagList"
        load: load
        search: root.search
        filter: root.filter
    }
    FlagSaver {
        id: saver

        onFinished: root.reload()
    }
    ConfirmDialog {
        id: offConfirm

        objectName: "flagOffConfirm"
        parent: Overlay.overlay
        confirmLabel: "Nonaktifkan"
        destructive: true
        onAnswered: yes => {
            const flag = root.pendingOff;
            root.pendingOff = null;
            if (yes && flag)
                saver.save(String(flag.key ?? ""), SuperadminUi.quickBody(false));
        }
    }
    FlagEditor {
        id: editor

        parent: Overlay.overlay
        onFinished: saved => {
            if (saved === true)
                root.reload();
        }
    }

    header: Item {
        width: root.width
        height: top.implicitHeight + Theme.spaceL

        Column {
            id: top

            x: (parent.width - width) / 2
            y: Theme.spaceL
            width: root.column - 2 * Theme.spaceL
            spacing: Theme.spaceM

            SkeletonList {
                width: parent.width
                visible: load.loading && !load.loaded
                rowCount: 6
            }
            ErrorState {
                objectName: "flagsError"
                width: parent.width
                visible: !load.loading && load.error.length > 0 && !load.loaded
                error: load.error
                message: load.error
                canRetry: true
                onRetry: root.reload()
            }
            Column {
                width: parent.width
                visible: load.loaded
                spacing: Theme.spaceM

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    StatTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: String(flagList.total)
                        label: "Fitur"
                        glyph: "apps"
                    }
                    StatTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: String(flagList.beta)
                        label: "Beta"
                        glyph: "science"
                    }
                    StatTile {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: String(flagList.off)
                        label: "Nonaktif"
                        glyph: "block"
                    }
                }
                KitTextField {
                    objectName: "flagSearch"
                    width: parent.width
                    hint: "Cari fitur, kunci, atau kategori"
                    glyph: "search"
                    onTextChanged: root.search = text
                }
                Flickable {
                    width: parent.width
                    height: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true

                    Row {
                        id: chips

                        spacing: Theme.spaceS

                        Repeater {
                            model: [{
                                    "value": "all",
                                    "label": "Semua"
                                }, {
                                    "value": "restricted",
                                    "label": "Dibatasi"
                                }, {
                                    "value": "beta",
                                    "label": "Beta"
                                }, {
                                    "value": "off",
                                    "label": "Nonaktif"
                                }]

                            delegate: KitChip {
                                required property var modelData

                                objectName: "flagFilter_" + modelData.value
                                text: modelData.label
                                chosen: root.filter === modelData.value
                                onClicked: root.filter = modelData.value
                            }
                        }
                    }
                }
            }
            Label {
                objectName: "flagsNoMatch"
                width: parent.width
                visible: load.loaded && flagList.count === 0
                horizontalAlignment: Text.AlignHCenter
                text: "Tidak ada fitur yang cocok."
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.bodyMedium
            }
        }
    }
    delegate: Item {
        id: entry

        required property var flag
        required property string section
        required property string flagState
        required property string detail
        required property string message
        required property string glyph
        required property bool first
        required property bool last

        width: root.width
        height: block.implicitHeight

        Column {
            id: block

            x: (parent.width - width) / 2
            width: root.column - 2 * Theme.spaceL

            // Only a category's first row carries its heading.
            Loader {
                width: parent.width
                active: entry.first
                visible: active

                sourceComponent: SectionHeader {
                    padTop: Theme.spaceM
                    padBottom: Theme.spaceS
                    title: entry.section
                }
            }
            // One segment of the category's card: rounded at the card's top and bottom only.
            Item {
                width: parent.width
                height: row.implicitHeight
                clip: true

                Rectangle {
                    y: entry.first ? 0 : -radius
                    width: parent.width
                    height: parent.height + (entry.first ? 0 : radius) + (entry.last ? 0 : radius)
                    radius: Theme.radiusCard
                    color: VeltoColors.surface
                }
                FlagRow {
                    id: row

                    width: parent.width
                    flag: entry.flag
                    flagState: entry.flagState
                    detail: entry.detail
                    message: entry.message
                    glyph: entry.glyph
                    last: entry.last
                    onToggle: on => root.quickToggle(entry.flag, on)
                    onOpen: root.openEditor(entry.flag)
                }
            }
        }
    }
    footer: Item {
        width: root.width
        height: Theme.spaceXxxl
    }
}
