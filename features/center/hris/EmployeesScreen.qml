import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The HR employee directory: search, status and department chips, the count in the title and
// export; a row opens the employee's page, "Karyawan" opens the form.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Pegawai"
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

            EmployeesState {
                id: employees

                objectName: "employeesState"
                // The page is made here and pushed as an item: a component pushed with
                // properties warns once per binding in Qt 6.4.
                onFormRequested: form => pages.push(formPage.createObject(null, {
                                "form": form
                            }))
                onOpenEmployee: (id, row) => pages.push(profilePage, {
                            "employeeId": id,
                            "initialRecord": row
                        })
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "employeesBar"
                    width: parent.width
                    title: employees.title
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    ExportAction {
                        path: "/hris/employees/export"
                        formats: ["pdf", "xlsx"]
                        baseName: "karyawan"
                        filter: employees.exportFilter
                    }
                }
                CenterListView {
                    id: list

                    // Until the user scrolls, the list keeps its top in view while the header
                    // grows (the department chips arriving).
                    property bool moved: false

                    objectName: "employeeList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    pager: employees.list
                    model: employees.list
                    rowGap: Theme.spaceSM
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    onMovementStarted: list.moved = true
                    onOriginYChanged: {
                        if (!list.moved)
                            list.positionViewAtBeginning();
                    }

                    headerContent: Column {
                        spacing: Theme.spaceM

                        SearchBox {
                            width: parent.width
                            hint: "Cari nama, email, jabatan"
                            onChanged: query => employees.setSearch(query)
                        }
                        FilterChips {
                            width: parent.width
                            allLabel: "Semua status"
                            options: employees.statusOptions
                            value: employees.status
                            onSelected: value => employees.setStatus(value)
                        }
                        FilterChips {
                            visible: employees.departmentOptions.length > 0
                            width: parent.width
                            allLabel: "Semua departemen"
                            options: employees.departmentOptions
                            value: employees.department
                            onSelected: value => employees.setDepartment(value)
                        }
                    }
                    delegate: Item {
                        id: cell

                        required property int index
                        required property var row
                        readonly property var card: employees.card(cell.index)

                        width: list.width
                        height: rowCard.implicitHeight

                        EmployeeRow {
                            id: rowCard

                            objectName: "employee_" + (cell.card.title ?? "")
                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            card: cell.card
                            tappable: true
                            onTapped: pages.push(profilePage, {
                                    "employeeId": cell.card.id,
                                    "initialRecord": employees.rowAt(cell.index)
                                })
                        }
                    }
                }
                KitButton {
                    objectName: "addEmployee"
                    visible: employees.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Karyawan"
                    glyph: "person_add"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: employees.create()
                }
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
            Component {
                id: profilePage

                EmployeeProfilePage {
                    onClosed: {
                        pages.pop();
                        employees.refresh();
                    }
                }
            }
        }
    }
}
