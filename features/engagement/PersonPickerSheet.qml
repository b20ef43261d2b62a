pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The colleague sheet: a name search that waits for a pause in typing, and one row per colleague
// not already chosen.
VeltoSheet {
    id: root

    property var exclude: []

    // A colleague was chosen.
    signal picked(var person)

    function pick(excluded: var, heading: string) {
        root.exclude = excluded;
        root.title = heading;
        search.text = "";
        picker.exclude = excluded;
        picker.start();
        root.open();
        search.forceActiveFocus();
    }

    objectName: "personPicker"
    // Tall at once for a long list of colleagues, and dragged down to half the window at least.
    openFraction: 0.85
    minFraction: 0.5
    onFinished: value => {
        if (value !== undefined && value !== null)
            root.picked(value);
    }

    PersonPickerState {
        id: picker
    }
    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        RowLayout {
            id: searchRow

            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            spacing: Theme.spaceS

            KitIcon {
                glyph: "search"
                tone: VeltoColors.muted
                Accessible.ignored: true
            }
            KitTextField {
                id: search

                objectName: "personSearch"
                Layout.fillWidth: true
                label: "Cari rekan"
                hint: "Cari nama rekan…"
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: picker.setQuery(text)
            }
        }
        ErrorNote {
            Layout.fillWidth: true
            visible: picker.view === "error"
            error: picker.error
            canRetry: true
            onRetry: picker.searchNow()
        }
        SkeletonList {
            Layout.fillWidth: true
            visible: picker.view === "loading"
            rowCount: 6
        }
        EmptyNote {
            Layout.fillWidth: true
            visible: picker.view === "empty"
            glyph: "person_search"
            title: "Tidak ditemukan"
            message: "Coba kata kunci lain."
        }
        ListView {
            Layout.fillWidth: true
            objectName: "personList"
            // The room the sheet leaves under the search, whatever the sheet is declared in.
            Layout.preferredHeight: Math.max(Theme.sizeTap, root.bodyHeight - searchRow.height - Theme.spaceM)
            visible: picker.view === "data"
            clip: true
            model: picker.people

            delegate: KitItemDelegate {
                id: row

                required property int index
                required property var modelData

                width: ListView.view.width
                // Reached with Tab from the search, and Return picks; a row taking the focus
                // is scrolled into the list's view.
                focusPolicy: Qt.StrongFocus // qmllint disable
                onActiveFocusChanged: if (activeFocus)
                    ListView.view.positionViewAtIndex(row.index, ListView.Contain)
                Accessible.name: row.modelData.name
                onClicked: root.closeWith(row.modelData)

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    PersonAvatar {
                        person: row.modelData
                        size: 40
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.ink3
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
