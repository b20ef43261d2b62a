import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mobility
import Velto.Widgets

// qmllint disable

// "Cari tempat tujuan": the destination of a new trip, searched by name near the user. Closes
// with the place tapped ({id, name, address, lat, lng}), with nothing when dismissed.
VeltoSheet {
    id: root

    // Opens the sheet afresh; near is the position to search around ({lat, lng}) or null.
    function ask(near) {
        if (near)
            places.setNear(near.lat, near.lng);
        else
            places.clearNear();
        query.text = "";
        root.open();
    }

    objectName: "placeSearchSheet"
    onOpened: query.forceActiveFocus()
    onClosed: places.cancel()

    PlaceSearchState {
        id: places
    }
    ColumnLayout {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        height: (root.parent ? root.parent.height : 600) * 0.75
        spacing: Theme.spaceS

        TextField {
            id: query

            objectName: "placeQuery"
            Layout.fillWidth: true
            leftPadding: pin.width + Theme.spaceM
            placeholderText: "Cari tempat tujuan"
            Accessible.name: "Cari tempat tujuan"
            onTextChanged: places.search(text)

            KitIcon {
                id: pin

                x: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                tone: VeltoColors.ink3
            }
        }
        ProgressBar {
            Layout.fillWidth: true
            indeterminate: true
            visible: places.searching
        }
        ListView {
            id: list

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: places.results

            delegate: KitItemDelegate {
                id: row

                required property var modelData

                width: list.width
                Accessible.name: row.modelData.name
                onClicked: root.closeWith(row.modelData)

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: "place"
                        tone: VeltoColors.ink3
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: row.modelData.address
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.ink3
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
