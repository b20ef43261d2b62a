pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// "Master": projects, positions, schedules and (for admins) roles from the access meta; writers
// add, change and delete them, everyone else reads.
Rectangle {
    id: root

    property ManageMeta meta
    readonly property var rowGlyphs: ({
            "proyek": "apartment",
            "jabatan": "work",
            "jadwal": "schedule",
            "role": "admin_panel_settings"
        })
    // The chart colours of the palette: blue, orange, brown and violet.
    readonly property var rowTones: ({
            "proyek": VeltoColors.accentMeet,
            "jabatan": VeltoColors.accentAbsensi,
            "jadwal": VeltoColors.accentDrive,
            "role": VeltoColors.accentCenter
        })

    // The master data changed: the management screen loads its meta again.
    signal metaStale

    // Opens the form of a row of the current section (index -1: a new entry).
    function open(index: int) {
        if (master.section === "proyek" && index >= 0) {
            actions.index = index;
            actions.header = master.projectHeader(index);
            actions.open();
        } else if (master.section === "proyek") {
            projectSheet.edit(-1);
        } else if (master.section === "jabatan") {
            jabatanSheet.edit(index);
        } else if (master.section === "jadwal") {
            jadwalSheet.edit(index);
        } else {
            roleSheet.edit(index);
        }
    }
    // Asks before deleting the entry at index of section.
    function askDelete(section: string, index: int, title: string, message: string) {
        confirm.section = section;
        confirm.index = index;
        confirm.title = title;
        confirm.message = message;
        confirm.open();
    }

    color: VeltoColors.paper

    MasterTabState {
        id: master

        objectName: "masterState"
        meta: root.meta
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onSaved: {
            projectSheet.close();
            jabatanSheet.close();
            jadwalSheet.close();
            roleSheet.close();
        }
        onMetaStale: root.metaStale()
    }
    Flickable {
        id: flick

        objectName: "masterFlick"
        anchors.fill: parent
        contentHeight: body.implicitHeight + 96
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: root.metaStale()
        }

        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceL
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: 840

            ColumnLayout {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: master.tiles

                        delegate: MasterTile {
                            required property var modelData

                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            tile: modelData
                            onClicked: {
                                search.text = "";
                                master.selectSection(modelData.key);
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "readOnlyNote"
                    visible: !master.canWrite
                    Layout.fillWidth: true
                    implicitHeight: readOnly.implicitHeight + 2 * Theme.spaceM
                    radius: Theme.radiusNote
                    color: VeltoColors.infoSoft

                    RowLayout {
                        id: readOnly

                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: parent.width - 2 * Theme.spaceM
                        spacing: Theme.spaceS

                        KitIcon {
                            glyph: Theme.iconLock
                            size: Theme.sizeIconSmall
                            tone: VeltoColors.info
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Mode baca. Perubahan data master hanya oleh Admin Diradiv."
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.text
                            wrapMode: Text.Wrap
                        }
                    }
                }
                TextField {
                    id: search

                    objectName: "masterSearch"
                    visible: master.showSearch
                    Layout.fillWidth: true
                    placeholderText: "Cari projek"
                    leftPadding: Theme.spaceXxxl
                    EnterKey.type: Qt.EnterKeySearch // qmllint disable
                    onTextEdited: master.setFilter(search.text)

                    KitIcon {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "search"
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.muted
                    }
                }
                EmptyNote {
                    objectName: "masterEmpty"
                    visible: master.rows.length === 0
                    Layout.fillWidth: true
                    glyph: Theme.iconInbox
                    title: "Belum ada data"
                    message: master.emptyText
                }
                SoftCard {
                    visible: master.rows.length > 0
                    Layout.fillWidth: true
                    cornerRadius: 16

                    Column {
                        width: parent.width

                        Repeater {
                            model: master.rows

                            delegate: MenuRow {
                                id: masterRow

                                required property var modelData
                                required property int index

                                objectName: "masterRow"
                                width: parent ? parent.width : 0
                                glyph: root.rowGlyphs[master.section]
                                tone: masterRow.modelData.ended ? VeltoColors.faint : root.rowTones[master.section]
                                title: masterRow.modelData.title
                                subtitle: masterRow.modelData.subtitle
                                tappable: master.canWrite
                                last: masterRow.index === master.rows.length - 1
                                trailing: masterRow.modelData.ended ? badges.ended : null
                                onActivated: root.open(masterRow.modelData.index)
                            }
                        }
                    }
                }
            }
        }
    }
    // Light type on the accent fill, which the kit's orange button does not draw.
    KitButton {
        objectName: "masterAdd"
        visible: master.addLabel.length > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        fill: Theme.accent
        ink: Theme.lightInk
        glyph: Theme.iconAdd
        text: master.addLabel
        onClicked: root.open(-1)
    }
    MasterBadges {
        id: badges
    }
    ProjectActions {
        id: actions

        onEditRequested: projectSheet.edit(actions.index)
        onDeleteRequested: root.askDelete("proyek", actions.index, "Hapus projek?", "\"" + actions.header.title + "\" akan dihapus permanen.")
    }
    ProjectSheet {
        id: projectSheet

        master: master
    }
    JabatanSheet {
        id: jabatanSheet

        master: master
        onDeleteRequested: root.askDelete("jabatan", jabatanSheet.index, "Hapus jabatan?", "Data akan dihapus permanen. Data yang masih dipakai pegawai tidak bisa dihapus.")
    }
    JadwalSheet {
        id: jadwalSheet

        master: master
        onDeleteRequested: root.askDelete("jadwal", jadwalSheet.index, "Hapus jadwal?", "Data akan dihapus permanen. Data yang masih dipakai pegawai tidak bisa dihapus.")
    }
    RoleSheet {
        id: roleSheet

        master: master
        onDeleteRequested: root.askDelete("role", roleSheet.index, "Hapus role?", "Data akan dihapus permanen. Data yang masih dipakai pegawai tidak bisa dihapus.")
    }
    ConfirmDialog {
        id: confirm

        property string section
        property int index: -1

        objectName: "masterConfirm"
        parent: Overlay.overlay
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                master.remove(confirm.section, confirm.index);
        }
    }
    ToastHost {
        id: toasts

        objectName: "masterToasts"
    }
}
