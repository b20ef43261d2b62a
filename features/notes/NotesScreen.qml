pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// The user's notes as cards, with the state of their sync and a placeholder while they load.
Rectangle {
    id: root

    property var route: ({})
    readonly property int columns: width > 720 ? 3 : 2

    objectName: "notesScreen"
    color: VeltoColors.paper
    Component.onCompleted: NotesCards.load()

    BigAppBar {
        id: bar

        width: parent.width
        title: "Catatan"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            glyph: Theme.iconAdd
            tooltip: "Catatan baru"
            onClicked: VeltoOneAppState.router.push("/notes/new")
        }
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.spaceXxxl
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ContentWidth {
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth * 1.5

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                NoteSyncLine {
                    Layout.fillWidth: true
                    pendingCount: NotesCards.pendingCount
                    offline: NotesCards.offline
                    syncing: NotesCards.syncing
                }
                NotesSkeleton {
                    visible: !NotesCards.loaded
                    Layout.fillWidth: true
                }
                GridLayout {
                    visible: NotesCards.loaded
                    Layout.fillWidth: true
                    columns: root.columns
                    columnSpacing: 10
                    rowSpacing: 10

                    Repeater {
                        model: NotesCards.cards

                        NoteCard {
                            required property var modelData

                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            card: modelData
                        }
                    }
                }
            }
        }
    }
}
