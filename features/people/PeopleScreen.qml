import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Center
import Velto.Center.Hris
import Velto.People

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The employee directory: the title with the chart button, the search box, the type selector
// and the filter chips stay on top; the department cards, the count and the people scroll
// below, with the letter index along the right edge of a long list.
Rectangle {
    id: root

    required property var route
    // The screen's state under a name of its own: inside the panels, whose property is called
    // "people" as well, the bare id would name that property itself.
    readonly property PeopleScreenState screenState: people

    color: VeltoColors.paper

    PeopleScreenState {
        id: people

        objectName: "peopleState"
        Component.onCompleted: people.query = root.route && root.route.args && root.route.args.q !== undefined ? String(root.route.args.q) : ""
    }
    ColumnLayout {
        id: top

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceL
        spacing: Theme.spaceM

        RowLayout {
            Layout.topMargin: Theme.spaceL
            Layout.fillWidth: true

            Label {
                objectName: "peopleTitle"
                Layout.fillWidth: true
                text: "Karyawan"
                textFormat: Text.PlainText
                font: Theme.headlineSmall
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
            }
            RoundIconButton {
                objectName: "peopleOrgChart"
                visible: people.orgButton
                glyph: "account_tree"
                tooltip: "Bagan organisasi"
                Accessible.name: "Bagan organisasi"
                onClicked: people.openChart()
            }
        }
        SearchBox {
            id: search

            objectName: "peopleSearch"
            Layout.fillWidth: true
            hint: "Cari nama, kode, jabatan, departemen, projek, lokasi"
            clearTip: "Hapus"
            text: people.query
            Accessible.name: "Cari karyawan"
            // Every change filters at once (the list is filtered on the device); the box's own
            // clear button empties the query.
            onTextEdited: people.query = search.text.trim()
            onChanged: query => {
                if (query === "")
                    people.query = "";
            }
        }
        SegmentedControl {
            objectName: "peopleType"
            visible: people.loaded
            Layout.fillWidth: true
            options: people.typeOptions
            value: people.type
            onSelected: value => people.type = value
        }
        Flickable {
            objectName: "peopleChips"
            visible: people.loaded
            Layout.fillWidth: true
            Layout.preferredHeight: chipRow.implicitHeight
            contentWidth: chipRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: chipRow

                spacing: Theme.spaceS

                Repeater {
                    model: people.chips

                    FilterChip {
                        required property var modelData

                        objectName: "chip_" + modelData.key
                        text: modelData.label
                        glyph: modelData.glyph
                        chosen: modelData.selected
                        enabled: modelData.enabled
                        onClicked: optionSheet.openFor(modelData.key)
                    }
                }
                TextLinkButton {
                    objectName: "peopleReset"
                    visible: people.filtered
                    text: "Reset"
                    onClicked: {
                        search.clear();
                        people.reset();
                    }
                }
            }
        }
    }
    KitListView {
        id: list

        objectName: "peopleList"
        // A list to assistive technology, with its own place: the rows it scrolled under the
        // search and the filters above it lie outside it, where a press would reach the filters.
        Accessible.role: Accessible.List
        Accessible.name: "Karyawan"
        anchors.top: top.bottom
        anchors.topMargin: Theme.spaceS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        rightMargin: people.indexShown ? Theme.spaceXxl : 0
        placeholder: people.phase === PeopleScreenState.Loading ? "skeleton" : (people.phase !== PeopleScreenState.Ready || people.shownCount === 0 ? "error" : "")
        skeletonRows: 6
        refreshing: people.refreshing
        // Above the shell's tab bar on a narrow window, and clear of the add button.
        footerRoom: ShellInsets.bottom + (people.canCreate ? Theme.sizeFilledButton + Theme.spaceXl : 0)
        model: people.rows
        onRefreshRequested: people.refresh()

        // The letter jump: at once to the estimate of where the row lies, then, once the rows
        // there are built, so that the letter's header stands at 2 % of the list's height.
        function jumpTo(row: int) {
            if (row < 0)
                return;
            const top = list.originY;
            const bottom = top + Math.max(0, list.contentHeight - list.height);
            // Off the top before moving: rows made while the list moves shift its origin, and the
            // list keeps a view that stands at the top there.
            list.atTop = false;
            // The program keeps the system's text size: a text scale of 1.
            list.contentY = Math.max(top, Math.min(bottom, top + people.jumpEstimate(row, 1)));
            list.forceLayout();
            // An estimate that fell short of the row (taller rows than estimated) still lands.
            if (list.itemAtIndex(row) === null)
                list.positionViewAtIndex(row, ListView.Beginning);
            const target = list.itemAtIndex(row);
            if (target !== null) {
                list.atTop = false;
                list.contentY = Math.max(list.originY, Math.min(list.originY + Math.max(0, list.contentHeight - list.height), target.y - 0.02 * list.height));
            }
        }
        onMovementStarted: search.focus = false
        errorPanel: PeoplePanel {
            people: root.screenState
            onResetRequested: {
                search.clear();
                people.reset();
            }
        }
        headerContent: Column {
            spacing: Theme.spaceM
            bottomPadding: Theme.spaceS

            DepartmentStrip {
                width: parent.width
                visible: people.phase === PeopleScreenState.Ready && people.departmentCards.length > 0
                cards: people.departmentCards
                onPicked: name => people.pickDepartment(name)
            }
            Label {
                objectName: "peopleCount"
                visible: people.phase === PeopleScreenState.Ready
                text: people.countLine
                textFormat: Text.PlainText
                font: Theme.labelMedium
                color: VeltoColors.ink3
                Accessible.role: people.filtered ? Accessible.AlertMessage : Accessible.StaticText
            }
        }
        delegate: PersonRow {
            width: list.width - list.rightMargin - 2 * list.sidePadding
            x: list.sidePadding
            chatOn: people.chatOn
            onOpened: id => people.openPerson(id)
            onChatRequested: id => people.chat(id, "")
            onCallRequested: id => people.call(id)
            onPhotoRequested: (id, avatar) => photoViewer.showFor(id, avatar)
        }
    }
    AzIndex {
        objectName: "peopleIndex"
        visible: people.indexShown
        anchors.right: parent.right
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.topMargin: Theme.spaceXxl
        anchors.bottomMargin: Theme.spaceXl + ShellInsets.bottom
        letters: people.letters
        onLetterChosen: letter => list.jumpTo(people.firstRowOf(letter))
    }
    KitButton {
        objectName: "peopleAdd"
        visible: people.canCreate
        enabled: !employeeForm.busy
        busy: employeeForm.busy
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        // Left of the letter index, never over its last letters, and above the shell's tab bar.
        anchors.rightMargin: Theme.spaceXl + (people.indexShown ? Theme.spaceXxl : 0)
        anchors.bottomMargin: Theme.spaceXl + ShellInsets.bottom
        text: "Karyawan"
        glyph: "person_add"
        fill: Theme.accent
        ink: Theme.textOnAccent
        ToolTip.text: "Tambah karyawan"
        ToolTip.visible: hovered
        Accessible.name: "Tambah karyawan"
        onClicked: employeeForm.openNew()
    }
    EmployeeFormHost {
        id: employeeForm

        anchors.fill: parent
        onSaved: people.employeeAdded()
        onFailed: message => people.employeeFormFailed(message)
    }
    OptionSheet {
        id: optionSheet

        people: root.screenState
    }
    PersonPhotoViewer {
        id: photoViewer

        property string personId

        function showFor(id: string, avatar: Item) {
            const shown = people.photo(id);
            if (shown.url === undefined)
                return;
            photoViewer.personId = id;
            photoViewer.showFrom(avatar, shown);
        }

        onActionChosen: action => people.photoAction(photoViewer.personId, action)
    }
}
