pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// "Hari ini": one project's team on one day, filtered by status, with a sheet per member that
// opens the profile or the correction.
Item {
    id: root

    property ManageMeta meta

    signal toast(string message, bool bad)
    // The project was changed here: the screen loads its meta (the projects list) again.
    signal metaStale

    TodayTabState {
        id: today

        objectName: "todayState"
    }
    SkeletonList {
        visible: !today.hasAnswer && today.error.length === 0
        anchors.fill: parent
        anchors.margins: Theme.spaceL
        rowCount: 5
    }
    ErrorNote {
        objectName: "todayFirstError"
        visible: !today.hasAnswer && today.error.length > 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        error: today.error
        canRetry: true
        onRetry: today.load()
    }
    Flickable {
        id: flick

        objectName: "todayFlick"
        visible: today.hasAnswer
        anchors.fill: parent
        contentHeight: body.implicitHeight + Theme.spaceXxxl + Theme.spaceL
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: today.load()
        }

        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceSM
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: 820

            ColumnLayout {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                ErrorNote {
                    objectName: "todayError"
                    visible: today.error.length > 0
                    Layout.fillWidth: true
                    error: today.error
                    canRetry: true
                    onRetry: today.load()
                }
                TodayHeader {
                    Layout.fillWidth: true
                    today: today
                    onSwitchProject: picker.pick(today.projects, false)
                    onEditProject: projectSheet.editEntry(today.project)
                    onPickDay: {
                        datePicker.firstDay = today.firstDay;
                        datePicker.lastDay = today.lastDay;
                        datePicker.openOn(today.day);
                    }
                }
                Row {
                    id: chipRow

                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: today.chips

                        delegate: StatusChip {
                            required property var modelData

                            width: (chipRow.width - 4 * chipRow.spacing) / 5
                            chip: modelData
                            onClicked: today.setFilter(modelData.key)
                        }
                    }
                }
                ProgressBar {
                    objectName: "todayLoading"
                    visible: today.loading
                    Layout.fillWidth: true
                    indeterminate: true
                    Material.accent: Theme.accent
                }
                SectionTitle {
                    Layout.fillWidth: true
                    title: "Anggota tim"
                }
                SoftCard {
                    visible: today.members.length > 0
                    Layout.fillWidth: true

                    Column {
                        width: parent.width

                        Repeater {
                            model: today.members

                            delegate: MemberRow {
                                required property var modelData
                                required property int index

                                objectName: "memberRow"
                                member: modelData
                                last: index === today.members.length - 1
                                onClicked: {
                                    memberSheet.member = today.member(modelData.index);
                                    memberSheet.open();
                                }
                            }
                        }
                    }
                }
                EmptyNote {
                    objectName: "todayEmpty"
                    visible: today.members.length === 0
                    Layout.fillWidth: true
                    glyph: "people"
                    title: "Tidak ada data"
                    message: "Tidak ada anggota pada filter ini."
                }
            }
        }
    }
    MemberSheet {
        id: memberSheet

        onProfile: member => {
            const page = overlay.show(detailPage, {
                    "meta": root.meta,
                    "target": member.kode,
                    "overlay": overlay
                });
            page.finished.connect(() => overlay.dismiss());
        }
        onCorrect: member => correction.openFor({
                "day": today.day,
                "clockIn": member.clockIn,
                "clockOut": member.clockOut,
                "kind": member.kind,
                "name": member.name,
                "code": member.kode,
                "jadwalMasuk": member.jadwalMasuk
            })
    }
    CorrectionSheet {
        id: correction

        onToast: (message, bad) => root.toast(message, bad)
        onDone: saved => {
            if (saved)
                today.load();
        }
    }
    ProjectPicker {
        id: picker

        onPicked: id => today.setProject(id)
    }
    DatePickerDialog {
        id: datePicker

        parent: Overlay.overlay
        onPicked: day => today.setDay(day)
    }
    // "Ubah projek": the project form over the project on show; a save loads the day again.
    MasterTabState {
        id: projectForm

        objectName: "todayProjectForm"
        meta: root.meta
        onToast: (message, bad) => root.toast(message, bad)
        onSaved: {
            projectSheet.close();
            today.load();
        }
        onMetaStale: root.metaStale()
    }
    ProjectSheet {
        id: projectSheet

        master: projectForm
    }
    PageOverlay {
        id: overlay
    }
    Component {
        id: detailPage

        EmployeeDetailScreen {
        }
    }
}
