import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The departments of the HR records, each with its head; the "Departemen" button adds one
// through the generic form.
Item {
    id: root

    required property var route
    readonly property real pullDistance: 2 * Theme.spaceXxxl

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Departemen"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            DepartmentsState {
                id: departments

                objectName: "departmentsState"
                // The page is made here and pushed as an item: a component pushed with
                // properties warns once per binding in Qt 6.4.
                onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
                onToast: (message, bad) => toast.show(message, bad, "", null)
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: listPage
            }
            Component {
                id: formPage

                FormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop();
                        shownForm.destroy();
                    }
                }
            }
            Item {
                id: listPage

                BigAppBar {
                    id: bar

                    objectName: "departmentsBar"
                    width: parent.width
                    title: "Departemen"
                    canGoBack: true
                    onBack: CenterUi.back()
                }
                Flickable {
                    id: flick

                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    contentHeight: body.implicitHeight + 4 * Theme.spaceXxl
                    boundsBehavior: Flickable.DragOverBounds
                    clip: true
                    onDragEnded: {
                        if (flick.contentY < -root.pullDistance)
                            departments.reload();
                    }

                    Column {
                        id: body

                        x: Theme.spaceL
                        y: Theme.spaceS
                        width: flick.width - 2 * Theme.spaceL
                        spacing: Theme.spaceSM

                        SkeletonList {
                            visible: departments.phase === DepartmentsState.Loading
                            width: parent.width
                            rowCount: 4
                        }
                        CenterErrorView {
                            visible: departments.phase === DepartmentsState.Failed
                            width: parent.width
                            failure: departments.failure
                            canRetry: true
                            onRetry: departments.reload()
                        }
                        EmptyNote {
                            objectName: "departmentsEmpty"
                            visible: departments.phase === DepartmentsState.Empty
                            width: parent.width
                            glyph: "account_tree"
                            title: "Belum ada departemen"
                            message: "Tambahkan departemen untuk mengelompokkan karyawan."
                        }
                        Repeater {
                            // A count: the card's own properties share the rows' names.
                            model: departments.rows.length

                            RowCard {
                                required property int index
                                readonly property var row: departments.rows[index]

                                objectName: "department_" + row.title
                                width: body.width
                                icon: "account_tree"
                                color: VeltoColors.accentCareers
                                title: row.title
                                subtitle: row.subtitle
                                meta: row.meta
                            }
                        }
                    }
                }
                Button {
                    id: addButton

                    objectName: "departmentsAdd"
                    visible: departments.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Departemen"
                    icon.name: ""
                    highlighted: true
                    font: Theme.filledButton
                    Accessible.name: "Departemen"
                    onClicked: departments.create()

                    background: Rectangle {
                        radius: Theme.radiusFab
                        color: Theme.accent
                        border.width: addButton.visualFocus ? Theme.sizeFocusRing : 0
                        border.color: Theme.focusRing
                    }
                    contentItem: Row {
                        spacing: Theme.spaceS

                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "add"
                            tone: Theme.textOnAccent
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Departemen"
                            textFormat: Text.PlainText
                            color: Theme.textOnAccent
                            font: Theme.filledButton
                        }
                    }
                }
            }
            ToastHost {
                id: toast

                anchors.fill: parent
            }
        }
    }
}
