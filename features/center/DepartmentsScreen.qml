import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The departments of the HR records, each with its head; a tap offers the department's members,
// its form and its deletion; the "Departemen" button adds one through the generic form.
Item {
    id: root

    required property var route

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
                CenterListView {
                    id: list

                    objectName: "departmentsList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    placeholder: departments.phase === DepartmentsState.Loading ? "skeleton" : departments.phase === DepartmentsState.Failed ? "error" : departments.phase === DepartmentsState.Empty ? "empty" : ""
                    failure: departments.failure
                    skeletonRows: 4
                    rowGap: Theme.spaceSM
                    // The last department scrolls clear of the add button.
                    footerRoom: departments.canCreate ? Theme.sizeFilledButton + 2 * Theme.spaceXl : 0
                    emptyGlyph: "account_tree"
                    emptyTitle: "Belum ada departemen"
                    emptyMessage: "Tambahkan departemen untuk mengelompokkan karyawan."
                    // A count: the card's own properties share the rows' names.
                    model: departments.rows.length
                    onRetryRequested: departments.reload()
                    onRefreshRequested: departments.reload()

                    delegate: RowCard {
                        required property int index
                        readonly property var row: departments.rows[index]

                        objectName: "department_" + row.title
                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        icon: "account_tree"
                        color: VeltoColors.accentCareers
                        title: row.title
                        subtitle: row.subtitle
                        meta: row.meta
                        tappable: true
                        onTapped: {
                            actionsSheet.index = index;
                            actionsSheet.title = departments.nameAt(index);
                            actionsSheet.rows = departments.actions(index);
                            actionsSheet.open();
                        }
                    }
                }
                KitButton {
                    objectName: "departmentsAdd"
                    visible: departments.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Departemen"
                    glyph: "add"
                    fill: CenterUi.tone("accent")
                    ink: Theme.textOnAccent
                    onClicked: departments.create()
                }
            }
            ActionSheet {
                id: actionsSheet

                property int index: -1

                objectName: "departmentActions"
                parent: Overlay.overlay
                onFinished: value => {
                    if (value === "members")
                        pages.push(membersPage.createObject(null, {
                                    "name": departments.nameAt(actionsSheet.index)
                                }));
                    else if (value === "edit")
                        departments.edit(actionsSheet.index);
                    else if (value === "delete") {
                        confirm.departmentId = departments.idAt(actionsSheet.index);
                        confirm.message = departments.nameAt(actionsSheet.index);
                        confirm.open();
                    }
                }
            }
            ConfirmDialog {
                id: confirm

                property string departmentId

                parent: Overlay.overlay
                title: "Hapus departemen?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        departments.removeId(confirm.departmentId);
                }
            }
            Component {
                id: membersPage

                DepartmentMembersPage {
                    id: shownMembers

                    onClosed: {
                        pages.pop();
                        shownMembers.destroy();
                    }
                    // The employee's page belongs to the HR screens, reached by its name.
                    onMemberOpened: (id, row) => {
                        const employee = Qt.createComponent(CenterUi.viewFor("EmployeeProfilePage"));
                        if (employee.status !== Component.Ready)
                            return;
                        const shown = employee.createObject(null, {
                                "employeeId": id,
                                "initialRecord": row
                            });
                        shown.closed.connect(() => {
                                pages.pop();
                                shown.destroy();
                            });
                        pages.push(shown);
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
