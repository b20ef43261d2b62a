import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Superadmin

// qmllint disable

// "Fitur": every feature flag, grouped by category, with counters, a search, filters, the quick
// switch and the editor.
ConsoleList {
    id: root

    property string search
    property string filter: "all"
    readonly property var flags: Array.isArray(load.data) ? load.data : []
    readonly property var counts: SuperadminUi.flagCounts(root.flags)
    readonly property var sections: SuperadminUi.flagSections(root.flags, root.search, root.filter)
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
    refreshing: load.loading && load.loaded
    onRefreshRequested: root.reload()
    Component.onCompleted: load.load()

    SuperadminLoad {
        id: load

        kind: "flags"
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

    SkeletonList {
        Layout.fillWidth: true
        visible: load.loading && !load.loaded
        rowCount: 6
    }
    ErrorState {
        objectName: "flagsError"
        Layout.fillWidth: true
        visible: !load.loading && load.error.length > 0 && !load.loaded
        error: load.error
        message: load.error
        canRetry: true
        onRetry: root.reload()
    }
    Column {
        Layout.fillWidth: true
        visible: load.loaded
        spacing: Theme.spaceM

        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: String(root.counts.total)
                label: "Fitur"
                glyph: "apps"
            }
            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: String(root.counts.beta)
                label: "Beta"
                glyph: "science"
            }
            StatTile {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: String(root.counts.off)
                label: "Nonaktif"
                glyph: "block"
            }
        }
        TextField {
            objectName: "flagSearch"
            width: parent.width
            placeholderText: "Cari fitur, kunci, atau kategori"
            Accessible.name: "Cari fitur, kunci, atau kategori"
            leftPadding: Theme.spaceXxl + Theme.spaceS
            onTextChanged: root.search = text

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                size: 20
                tone: VeltoColors.muted
            }
        }
        Flickable {
            width: parent.width
            implicitHeight: chips.implicitHeight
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
        Repeater {
            model: root.sections

            delegate: Column {
                id: section

                required property var modelData

                width: parent.width
                spacing: Theme.spaceS

                SectionHeader {
                    width: parent.width
                    title: section.modelData.title
                }
                SoftCard {
                    width: parent.width

                    Column {
                        width: parent.width

                        Repeater {
                            model: section.modelData.flags

                            delegate: Entrance {
                                id: entry

                                required property var modelData
                                required property int index

                                width: parent.width
                                height: row.implicitHeight
                                index: entry.modelData.index

                                FlagRow {
                                    id: row

                                    width: parent.width
                                    flag: entry.modelData
                                    last: entry.index === section.modelData.flags.length - 1
                                    onToggle: on => root.quickToggle(entry.modelData, on)
                                    onOpen: root.openEditor(entry.modelData)
                                }
                            }
                        }
                    }
                }
            }
        }
        Label {
            objectName: "flagsNoMatch"
            width: parent.width
            visible: root.sections.length === 0
            horizontalAlignment: Text.AlignHCenter
            text: "Tidak ada fitur yang cocok."
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
    }
}
