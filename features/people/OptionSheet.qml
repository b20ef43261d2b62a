pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.People

// The choices of one directory filter: "Semua", then each option with its head count, with a
// search field once there are more than eight.
VeltoSheet {
    id: root

    required property PeopleScreenState people
    property string key
    property string search
    readonly property var sheetData: root.key.length > 0 ? root.people.sheet(root.key, root.search) : ({})

    function openFor(key: string) {
        root.search = "";
        searchField.clear();
        root.key = key;
        root.open();
    }

    objectName: "optionSheet"
    parent: Overlay.overlay
    title: root.sheetData.title ?? ""
    onFinished: value => {
        if (value !== undefined && value !== null)
            root.people.pick(root.key, value);
    }

    ColumnLayout {
        width: root.width
        spacing: 0

        TextField {
            id: searchField

            objectName: "optionSearch"
            visible: root.sheetData.searchable === true
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            placeholderText: "Cari"
            onTextEdited: root.search = searchField.text.trim()
        }
        // "Semua" and the empty note stand above the list: a list view builds its header in a
        // context of its own, which this file's bound components refuse, so as a header they
        // never showed.
        OptionRow {
            Layout.fillWidth: true
            objectName: "option___all__"
            label: "Semua"
            detail: ""
            selected: (root.sheetData.current ?? "") === ""
            onChosen: root.closeWith("__all__")
        }
        EmptyState {
            Layout.fillWidth: true
            visible: options.count === 0
            compact: true
            glyph: "search_off"
            title: "Tidak ditemukan"
        }
        ListView {
            id: options

            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(options.contentHeight, (root.parent ? root.parent.height : Theme.windowHeight) * 0.6)
            clip: true
            model: root.sheetData.options ?? []
            delegate: OptionRow {
                required property var modelData

                width: options.width
                objectName: "option_" + modelData.name
                label: modelData.name
                detail: modelData.count + " orang"
                selected: modelData.name === (root.sheetData.current ?? "")
                onChosen: root.closeWith(modelData.name)
            }
        }
    }
}
