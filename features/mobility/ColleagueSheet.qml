import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mobility
import Velto.Widgets

// qmllint disable

// A colleague as driver or passenger of a trip. ask(title) fetches the directory and opens the
// sheet; it closes with {sub, name}, with nothing when dismissed or when the directory could not
// be fetched (its error is shown as a toast then).
VeltoSheet {
    id: root

    function ask(heading) {
        root.title = heading;
        query.text = "";
        people.load();
    }

    objectName: "colleagueSheet"
    onOpened: query.forceActiveFocus()

    ColleagueSheetState {
        id: people

        onReady: root.open()
        onFailed: text => {
            VeltoOneAppState.showToast(text, true);
            root.finished(undefined);
        }
    }
    ColumnLayout {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        height: (root.parent ? root.parent.height : 600) * 0.75
        spacing: Theme.spaceS

        TextField {
            id: query

            Layout.fillWidth: true
            leftPadding: lens.width + Theme.spaceM
            placeholderText: "Cari nama atau jabatan"
            Accessible.name: "Cari nama atau jabatan"
            onTextChanged: people.setQuery(text)

            KitIcon {
                id: lens

                x: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                tone: VeltoColors.ink3
            }
        }
        ListView {
            id: list

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: people.rows

            delegate: KitItemDelegate {
                id: row

                required property var modelData

                width: list.width
                Accessible.name: row.modelData.name
                onClicked: root.closeWith({
                        "sub": row.modelData.sub,
                        "name": row.modelData.name
                    })

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    AvatarCircle {
                        initials: row.modelData.initial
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
                            text: row.modelData.line
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.ink3
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
