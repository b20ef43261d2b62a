pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// "Pegawai": the employees of the attendance system by status, project and search, each opening
// its detail; writers add employees with the "Pegawai" button.
Rectangle {
    id: root

    property ManageMeta meta

    // Something changed that the management screen's meta counts.
    signal metaStale

    // A page closed with a change: the list and the meta load again.
    function changedElsewhere() {
        employees.reload();
        root.metaStale();
    }

    color: VeltoColors.paper

    EmployeesTabState {
        id: employees

        objectName: "employeesState"
        meta: root.meta
    }
    Flickable {
        id: flick

        objectName: "employeesFlick"
        anchors.fill: parent
        contentHeight: body.implicitHeight + 96
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        onContentYChanged: {
            if (flick.contentY > flick.contentHeight - flick.height - 400)
                employees.loadMore();
        }
        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: employees.reload()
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

                TextField {
                    id: search

                    objectName: "employeeSearch"
                    Layout.fillWidth: true
                    placeholderText: "Cari nama, kode, email, atau HP"
                    leftPadding: Theme.spaceXxxl
                    inputMethodHints: Qt.ImhNoPredictiveText // qmllint disable
                    EnterKey.type: Qt.EnterKeySearch // qmllint disable
                    Accessible.name: "Cari pegawai"
                    onTextEdited: employees.setSearch(search.text)
                    onAccepted: employees.submitSearch(search.text)

                    KitIcon {
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "search"
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.muted
                    }
                }
                Flickable {
                    Layout.fillWidth: true
                    Layout.preferredHeight: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true

                    Row {
                        id: chips

                        spacing: Theme.spaceS

                        Repeater {
                            model: employees.statusChips

                            delegate: ManageChip {
                                required property var modelData

                                objectName: "statusChip"
                                text: modelData.label
                                selected: modelData.selected
                                onClicked: employees.selectStatus(modelData.value)
                            }
                        }
                        ManageChip {
                            objectName: "projectChip"
                            visible: employees.canPickProject
                            glyph: "apartment"
                            text: employees.projectLabel
                            onClicked: picker.pick(employees.projects, true)
                        }
                    }
                }
                Label {
                    objectName: "employeeTotal"
                    text: employees.totalLine
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                ErrorState {
                    objectName: "employeesError"
                    visible: employees.error.length > 0 && employees.rows.length === 0
                    Layout.fillWidth: true
                    defaultTitle: "Gagal memuat"
                    error: employees.error
                    canRetry: true
                    onRetry: employees.reload()
                }
                SkeletonList {
                    visible: employees.error.length === 0 && employees.rows.length === 0 && employees.loading
                    Layout.fillWidth: true
                    rowCount: 5
                }
                SoftCard {
                    visible: employees.rows.length > 0
                    Layout.fillWidth: true

                    Column {
                        width: parent.width

                        Repeater {
                            model: employees.rows

                            delegate: EmployeeRow {
                                required property var modelData
                                required property int index

                                objectName: "employeeRow"
                                width: parent ? parent.width : 0
                                row: modelData
                                last: index === employees.rows.length - 1
                                onClicked: {
                                    const page = overlay.show(detailPage, {
                                            "meta": root.meta,
                                            "target": modelData.kode,
                                            "overlay": overlay
                                        });
                                    page.finished.connect(changed => {
                                            overlay.dismiss();
                                            if (changed)
                                                root.changedElsewhere();
                                        });
                                }
                            }
                        }
                    }
                }
                EmptyNote {
                    objectName: "employeesEmpty"
                    visible: employees.error.length === 0 && employees.rows.length === 0 && !employees.loading
                    Layout.fillWidth: true
                    glyph: "person_search"
                    title: "Tidak ada pegawai"
                    message: "Tidak ada pegawai pada filter ini. Coba kata kunci atau status lain."
                }
                ErrorNote {
                    visible: employees.rows.length > 0 && employees.error.length > 0
                    Layout.fillWidth: true
                    error: employees.error
                    canRetry: true
                    onRetry: employees.loadMore()
                }
                BusyIndicator {
                    visible: employees.rows.length > 0 && employees.loading
                    running: visible
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                }
            }
        }
    }
    // Light type on the accent fill, which the kit's orange button does not draw.
    KitButton {
        objectName: "addEmployee"
        visible: employees.canAdd
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        fill: Theme.accent
        ink: Theme.lightInk
        glyph: "person_add"
        text: "Pegawai"
        onClicked: {
            const page = overlay.show(formPage, {
                    "form": employees.addForm()
                });
            page.finished.connect(code => {
                    overlay.dismiss();
                    if (code.length > 0)
                        root.changedElsewhere();
                });
        }
    }
    ProjectPicker {
        id: picker

        onPicked: id => employees.selectProject(id)
    }
    PageOverlay {
        id: overlay
    }
    Component {
        id: detailPage

        EmployeeDetailScreen {
        }
    }
    Component {
        id: formPage

        EmployeeFormScreen {
        }
    }
}
