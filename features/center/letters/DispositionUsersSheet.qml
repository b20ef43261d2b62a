import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// "Disposisikan kepada": colleagues picked by search, several at once, in the order tapped.
// finished carries the picked users ({id, name}), undefined when dismissed.
VeltoSheet {
    id: root

    property SearchPickerState picker: null
    property var chosen: []

    function toggle(item: var) {
        const kept = root.chosen.filter(user => user.id !== item.id);
        root.chosen = kept.length === root.chosen.length ? root.chosen.concat([{
                    "id": item.id,
                    "name": item.name
                }]) : kept;
    }

    objectName: "dispositionUsers"
    onAboutToShow: {
        root.chosen = [];
        search.clear();
        if (root.picker)
            root.picker.search("");
    }

    Item {
        width: root.width
        height: (root.parent ? root.parent.height : Theme.windowHeight) * 0.75

        Label {
            id: top

            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            text: root.picker ? root.picker.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: VeltoColors.text
            font: Theme.titleLarge
            Accessible.role: Accessible.Heading
        }
        SearchBox {
            id: search

            anchors.top: top.bottom
            anchors.topMargin: Theme.spaceS
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            hint: "Cari…"
            onChanged: query => {
                if (root.picker)
                    root.picker.search(query);
            }
        }
        CenterErrorView {
            anchors.top: search.bottom
            anchors.topMargin: Theme.spaceM
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            visible: root.picker !== null && root.picker.phase === SearchPickerState.Failed
            failure: root.picker ? root.picker.failure : ({})
            canRetry: true
            onRetry: root.picker.search("")
        }
        ListView {
            anchors.top: search.bottom
            anchors.topMargin: Theme.spaceM
            anchors.bottom: done.top
            width: parent.width
            visible: root.picker !== null && root.picker.phase === SearchPickerState.Items
            clip: true
            // A count: the row's own properties share the items' names.
            model: root.picker ? root.picker.items.length : 0

            delegate: KitCheckRow {
                id: row

                required property int index
                readonly property var modelData: root.picker.items[row.index]

                objectName: "dispositionUser_" + row.modelData.name
                width: ListView.view.width
                leftPadding: Theme.spaceXl
                rightPadding: Theme.spaceXl
                text: row.modelData.name
                checked: root.chosen.some(user => user.id === row.modelData.id)
                Accessible.name: row.modelData.name
                onClicked: root.toggle(root.picker.itemAt(row.index))
            }
        }
        AccentButton {
            id: done

            objectName: "dispositionUsersDone"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceL
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            enabled: root.chosen.length > 0
            text: root.chosen.length > 0 ? "Pilih (" + root.chosen.length + ")" : "Pilih"
            onClicked: root.closeWith(root.chosen)
        }
    }
}
