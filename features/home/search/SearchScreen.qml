import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Search
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Global search: the field with its filter chips, the grouped results while a query is typed and
// the recent searches while it is empty. Driven by the keyboard: the field keeps the focus, the
// arrows move the selection, Enter opens it and Esc clears the query, then closes.
Rectangle {
    id: root

    required property var route

    color: VeltoColors.paper

    SearchScreenState {
        id: screen

        objectName: "searchState"
        onFieldTextRequested: text => {
            field.input.text = text;
            field.input.cursorPosition = text.length;
            field.input.forceActiveFocus();
        }
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onActiveRowChanged: root.reveal()
    }
    Component.onCompleted: {
        const initial = root.route && root.route.args && root.route.args.q !== undefined ? String(root.route.args.q) : "";
        field.input.text = initial;
        screen.start(initial);
        // The page is put in place after it is made; take the focus once it is there.
        Qt.callLater(() => field.input.forceActiveFocus());
    }

    // The field keeps the focus: back from a page opened from here, typing goes on in it.
    onVisibleChanged: {
        if (root.visible)
            Qt.callLater(() => field.input.forceActiveFocus());
    }

    // Keeps the selected row in view, or goes back to the top when nothing is selected.
    function reveal() {
        const list = screen.query.trim().length > 0 ? results : recents.list;
        if (screen.activeRow < 0)
            list.positionViewAtBeginning();
        else
            list.positionViewAtIndex(screen.activeRow, ListView.Contain);
    }

    Column {
        id: head

        width: parent.width
        topPadding: Theme.spaceM
        spacing: Theme.spaceS

        Row {
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceS

            RoundIconButton {
                objectName: "searchBack"
                anchors.verticalCenter: parent.verticalCenter
                glyph: Theme.iconBack
                tooltip: "Kembali"
                fill: Theme.transparent
                onClicked: VeltoOneAppState.back()
            }
            SearchField {
                id: field

                width: parent.width - Theme.sizeTap - Theme.spaceS
                screenState: screen
                onCloseRequested: VeltoOneAppState.back()
            }
        }
        SearchFilterBar {
            width: parent.width
            screenState: screen
        }
    }
    ListView {
        id: results

        objectName: "searchResults"
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: screen.query.trim().length > 0
        clip: true
        topMargin: Theme.spaceS
        bottomMargin: Theme.spaceXxl
        spacing: Theme.spaceXs
        model: screen.rows
        keyNavigationEnabled: false
        onMovementStarted: field.input.forceActiveFocus()

        delegate: SearchResultRow {
            width: results.width
            screenState: screen
        }
    }
    SearchRecentList {
        id: recents

        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !results.visible
        screenState: screen
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
