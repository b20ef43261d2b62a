import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// Each employee's supervisor, the first approver of their requests; without one, requests go
// straight to HR.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Atasan karyawan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: pageRoot

            property string editingId

            color: VeltoColors.paper

            SupervisorsState {
                id: supervisors

                objectName: "supervisorsState"
                onToast: (message, bad) => toast.show(message, bad, "", null)
            }
            BigAppBar {
                id: bar

                objectName: "supervisorsBar"
                width: parent.width
                title: "Atasan karyawan"
                canGoBack: true
                onBack: CenterUi.back()
            }
            ColumnLayout {
                id: filters

                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.spaceL
                anchors.rightMargin: Theme.spaceL
                spacing: Theme.spaceXs

                SearchBox {
                    objectName: "supervisorsSearch"
                    Layout.fillWidth: true
                    hint: "Cari karyawan"
                    onChanged: query => supervisors.setSearch(query)
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: "Hanya yang belum punya atasan"
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                    }
                    KitSwitch {
                        objectName: "onlyWithout"
                        checked: supervisors.onlyWithout
                        Accessible.name: "Hanya yang belum punya atasan"
                        onToggled: supervisors.onlyWithout = checked
                    }
                }
            }
            Flickable {
                id: flick

                anchors.top: filters.bottom
                anchors.topMargin: Theme.spaceS
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                contentHeight: body.implicitHeight + 4 * Theme.spaceXxl
                boundsBehavior: Flickable.DragOverBounds
                clip: true
                PullToRefresh {
                    parent: flick.parent
                    target: flick
                    onTriggered: supervisors.reload()
                }

                Column {
                    id: body

                    x: Theme.spaceL
                    width: flick.width - 2 * Theme.spaceL
                    spacing: Theme.spaceSM

                    SkeletonList {
                        visible: supervisors.phase === "loading"
                        width: parent.width
                        rowCount: 5
                    }
                    CenterErrorView {
                        visible: supervisors.phase === "failed"
                        width: parent.width
                        failure: supervisors.failure
                        canRetry: true
                        onRetry: supervisors.reload()
                    }
                    EmptyNote {
                        objectName: "supervisorsEmpty"
                        visible: supervisors.phase === "empty"
                        width: parent.width
                        glyph: "account_tree"
                        title: supervisors.emptyTitle
                        message: supervisors.emptyMessage
                    }
                    Repeater {
                        model: supervisors.phase === "shown" ? supervisors.rows.length : 0

                        SoftCard {
                            id: card

                            required property int index
                            readonly property var row: supervisors.rows[index]

                            objectName: "employee_" + row.id
                            width: body.width
                            innerPadding: Theme.spaceML
                            tappable: true
                            accessibleLabel: row.title + ", " + row.meta
                            onTapped: {
                                pageRoot.editingId = card.row.id;
                                pickerSheet.picker = supervisors.picker(card.row.id);
                                pickerSheet.open();
                            }

                            RowLayout {
                                width: card.availableWidth
                                spacing: Theme.spaceM

                                AvatarCircle {
                                    size: 42
                                    initials: card.row.initials
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: Theme.spaceXxs

                                    Label {
                                        Layout.fillWidth: true
                                        text: card.row.title
                                        textFormat: Text.PlainText
                                        font: Theme.listTitle
                                        color: VeltoColors.text
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        visible: text.length > 0
                                        Layout.fillWidth: true
                                        text: card.row.subtitle
                                        textFormat: Text.PlainText
                                        font: Theme.bodySmall
                                        color: VeltoColors.ink3
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: card.row.meta
                                        textFormat: Text.PlainText
                                        font: Theme.captionRegular
                                        color: VeltoColors.muted
                                        wrapMode: Text.Wrap
                                    }
                                }
                                KitIcon {
                                    glyph: "edit"
                                    tone: VeltoColors.muted
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }
            SearchPickerSheet {
                id: pickerSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        supervisors.assign(pageRoot.editingId, value.id ?? "");
                }
            }
            ToastHost {
                id: toast

                anchors.fill: parent
            }
        }
    }
}
