pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// "Tautkan projek": projects searched and ticked, the ones already here ticked for good, and the
// button that links the picked ones. finished carries their ids in picking order.
VeltoSheet {
    id: root

    property LinkProjectsState picker: null

    objectName: "linkProjectsSheet"
    title: "Tautkan projek"
    // 80 % of the window whatever the search finds: the list fills what the heading, the search
    // box and the button leave.
    openFraction: 0.8

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        height: Math.max(0, root.bodyHeight - Theme.spaceL)
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: root.picker ? root.picker.subtitle : ""
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.caption
            }
            TextLinkButton {
                visible: root.picker !== null && root.picker.picked.length > 0
                text: "Kosongkan"
                onClicked: root.picker.clear()
            }
        }
        SearchBox {
            Layout.fillWidth: true
            hint: "Cari projek"
            onChanged: query => root.picker.search(query)
        }
        SkeletonList {
            visible: root.picker !== null && root.picker.placeholder === "skeleton"
            Layout.fillWidth: true
            rowCount: 4
        }
        CenterErrorView {
            visible: root.picker !== null && root.picker.placeholder === "error"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.sizeHero
            failure: root.picker ? root.picker.failure : ({})
            canRetry: true
            onRetry: root.picker.retry()
        }
        EmptyNote {
            visible: root.picker !== null && root.picker.placeholder === "empty"
            Layout.fillWidth: true
            glyph: CenterUi.glyph("search_off")
            title: "Tidak ditemukan"
            message: "Coba kata kunci lain."
        }
        ListView {
            visible: root.picker !== null && root.picker.placeholder === ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.picker ? root.picker.rows : []

            delegate: KitCheckDelegate {
                id: row

                required property var modelData

                objectName: "linkRow_" + row.modelData.id
                width: ListView.view.width
                checked: row.modelData.checked
                enabled: !row.modelData.linked
                // The style stands the box at the row's end only for a row with a text; the
                // row draws its own texts below.
                text: row.modelData.name
                Accessible.name: row.modelData.name
                onClicked: root.picker.toggle(row.modelData.id)

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: Theme.spaceXs
                        Layout.preferredHeight: 34
                        radius: Theme.radiusTiny
                        color: CenterUi.statusColor(row.modelData.priority)
                    }
                    ColumnLayout {
                        objectName: "linkRowTexts"
                        Layout.fillWidth: true
                        Layout.rightMargin: row.indicator.width + Theme.spaceM
                        spacing: Theme.spaceXxs

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.listTitle
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: CenterUi.tone(row.modelData.subtitleTone)
                            font: Theme.caption
                        }
                    }
                }
            }
        }
        // Holds the button at the sheet's foot while a note stands in for the list.
        Item {
            visible: root.picker === null || root.picker.placeholder !== ""
            Layout.fillHeight: true
        }
        AccentButton {
            objectName: "linkProjectsSubmit"
            Layout.fillWidth: true
            text: root.picker ? root.picker.buttonText : "Pilih projek"
            glyph: "link"
            enabled: root.picker !== null && root.picker.picked.length > 0
            onClicked: root.closeWith(root.picker.picked)
        }
    }
}
