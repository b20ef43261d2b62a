pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// One employee for a manager: the profile, this month's counts, the latest records and, for
// writers, the actions menu. finished carries whether anything was changed.
Rectangle {
    id: root

    property ManageMeta meta
    property string target
    property PageOverlay overlay

    signal finished(bool changed)

    // Leaves the page, as its back arrow does.
    function leave() {
        root.finished(detail.dirty);
    }
    function choose(action: string) {
        if (action === "edit") {
            const page = root.overlay.show(formPage, {
                    "form": detail.editForm()
                });
            page.finished.connect(code => {
                    root.overlay.dismiss();
                    if (code.length > 0)
                        detail.formSaved();
                });
        } else if (action === "access") {
            accessSheet.start();
        } else if (action === "phk") {
            phkSheet.start();
        } else if (action === "aktifkan") {
            confirm.open();
        }
    }

    color: VeltoColors.paper
    Keys.onEscapePressed: root.leave()

    EmployeeDetailState {
        id: detail

        objectName: "detailState"
        meta: root.meta
        target: root.target
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onActionDone: action => {
            if (action === "phk")
                phkSheet.close();
            else if (action === "access")
                accessSheet.close();
        }
    }
    BigAppBar {
        id: bar

        objectName: "detailBar"
        width: parent.width
        title: "Detail pegawai"
        canGoBack: true
        onBack: root.leave()

        RoundIconButton {
            id: menuButton

            objectName: "detailMenu"
            visible: detail.actions.length > 0
            glyph: "more_vert"
            tooltip: "Aksi pegawai"
            fill: Theme.transparent
            onClicked: menu.popupUnder(menuButton)
        }
    }
    KitMenu {
        id: menu

        // The employee's actions as the menu's entries; a termination reads as dangerous.
        function entriesOf(actions: var): var {
            return Array.from(actions, action => ({
                            "action": action.value,
                            "glyph": action.glyph,
                            "label": action.label,
                            "danger": action.value === "phk" || action.tone === "bad"
                        }));
        }

        entries: menu.entriesOf(detail.actions)
        onFinished: value => {
            if (value !== undefined)
                root.choose(value);
        }
    }
    SkeletonList {
        visible: !detail.loaded && detail.error.length === 0
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 5
    }
    ErrorNote {
        objectName: "detailError"
        visible: !detail.loaded && detail.error.length > 0
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        error: detail.error
        canRetry: true
        onRetry: detail.load()
    }
    Flickable {
        id: flick

        visible: detail.loaded
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: detail.load()
        }

        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceL
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: 720

            ColumnLayout {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                EmployeeProfileView {
                    Layout.fillWidth: true
                    view: detail.profile
                    extras: [
                        SectionHeader {
                            Layout.fillWidth: true
                            padTop: Theme.spaceL
                            title: "Kehadiran bulan ini"
                        },
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            Repeater {
                                model: detail.stats

                                delegate: SoftCard {
                                    id: stat

                                    required property var modelData

                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    innerPadding: Theme.spaceM

                                    ColumnLayout {
                                        width: parent.width
                                        spacing: Theme.spaceXxs

                                        Label {
                                            objectName: "statValue"
                                            Layout.fillWidth: true
                                            text: stat.modelData.value
                                            textFormat: Text.PlainText
                                            font: Theme.stat
                                            color: VeltoColors[stat.modelData.tone]
                                            horizontalAlignment: Text.AlignHCenter
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: stat.modelData.label
                                            textFormat: Text.PlainText
                                            font: Theme.caption
                                            color: VeltoColors.muted
                                            horizontalAlignment: Text.AlignHCenter
                                            elide: Text.ElideRight
                                        }
                                    }
                                }
                            }
                        },
                        SectionHeader {
                            visible: detail.recent.length > 0
                            Layout.fillWidth: true
                            padTop: Theme.spaceL
                            title: "Diradiv terakhir"
                        },
                        SoftCard {
                            visible: detail.recent.length > 0
                            Layout.fillWidth: true

                            Column {
                                width: parent.width

                                Repeater {
                                    model: detail.recent

                                    delegate: AttendanceTile {
                                        required property var modelData
                                        required property int index

                                        width: parent ? parent.width : 0
                                        tile: modelData
                                        last: index === detail.recent.length - 1
                                    }
                                }
                            }
                        }
                    ]
                }
            }
        }
    }
    PhkSheet {
        id: phkSheet

        detail: detail
    }
    AccessSheet {
        id: accessSheet

        detail: detail
    }
    ConfirmDialog {
        id: confirm

        objectName: "reactivateConfirm"
        parent: Overlay.overlay
        title: "Aktifkan kembali?"
        message: detail.name + " akan aktif kembali dan bisa presensi. Riwayat projek sebelumnya tetap tersimpan."
        confirmLabel: "Aktifkan"
        onAnswered: confirmed => {
            if (confirmed)
                detail.reactivate();
        }
    }
    Component {
        id: formPage

        EmployeeFormScreen {
        }
    }
    ToastHost {
        id: toasts

        objectName: "detailToasts"
    }
}
