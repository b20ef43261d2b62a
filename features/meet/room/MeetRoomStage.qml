import QtQuick
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve the members of the arrangement map.
// qmllint disable
// The tiles inside the Loaders are left unbound: Qt 6.4 refuses to create a bound inline
// component from a Loader ("outside its creation context"), which left the duo empty.

// The stage: a fitted or scrolling grid, the duo, or one person large above a strip of all.
Item {
    id: root

    required property MeetRoomScreenState room
    readonly property var people: root.room.participants
    readonly property var arrangement: root.room.arrangement
    signal menuAsked(var person)

    readonly property var grid: root.room.grid(root.people.length, root.width, root.height)

    // Grid.
    Flickable {
        objectName: "stageGrid"
        anchors.fill: parent
        visible: root.arrangement.kind === "grid"
        interactive: root.grid.scrolling
        contentHeight: cells.height + 16
        clip: true

        Grid {
            id: cells

            x: 8
            y: 8
            columns: root.grid.columns
            spacing: 8

            Repeater {
                // A count, not the list: the room's list is new on every repaint (each second),
                // and a list as the model would make every tile, its video and its keyboard focus
                // anew each time. A tile follows whoever stands at its place.
                model: root.arrangement.kind === "grid" ? root.people.length : 0

                delegate: MeetRoomTile {
                    onMenuAsked: person => root.menuAsked(person)
                    required property int index

                    room: root.room
                    person: root.people[index] ?? ({})
                    small: root.grid.small
                    width: root.grid.cellWidth
                    height: root.grid.cellHeight
                }
            }
        }
    }
    // Duo: the other person fills the stage, the user floats small at the bottom right.
    Item {
        objectName: "stageDuo"
        anchors.fill: parent
        visible: root.arrangement.kind === "duo"

        Loader {
            anchors.fill: parent
            anchors.margins: 8
            active: root.arrangement.kind === "duo" && root.people.length === 2

            sourceComponent: MeetRoomTile {
                onMenuAsked: person => root.menuAsked(person)
                room: root.room
                person: root.people[1]
            }
        }
        SoftShadow {
            objectName: "duoShadow"
            anchors.fill: ownTile
            visible: ownTile.active
            radius: 16
            blur: 14
            offsetY: 6
            strength: 0.4
        }
        Loader {
            id: ownTile

            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 18
            width: 108
            height: 150
            active: root.arrangement.kind === "duo" && root.people.length === 2

            sourceComponent: MeetRoomTile {
                onMenuAsked: person => root.menuAsked(person)
                room: root.room
                person: root.people[0]
                small: true
                radius: 16
            }
        }
    }
    // Stage: the main tile, then a strip of everyone.
    Item {
        objectName: "stageMain"
        anchors.fill: parent
        visible: root.arrangement.kind === "stage"

        Loader {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: strip.top
            anchors.margins: 8
            anchors.bottomMargin: 6
            active: root.arrangement.kind === "stage" && root.arrangement.main >= 0 && root.arrangement.main < root.people.length

            sourceComponent: MeetRoomTile {
                onMenuAsked: person => root.menuAsked(person)
                room: root.room
                person: root.people[root.arrangement.main]
                screen: root.arrangement.screen
                contain: true
            }
        }
        ListView {
            id: strip

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            leftMargin: 8
            rightMargin: 8
            height: 100
            orientation: ListView.Horizontal
            spacing: 8
            // A count, as the grid's.
            model: root.arrangement.kind === "stage" ? root.people.length : 0

            delegate: MeetRoomTile {
                onMenuAsked: person => root.menuAsked(person)
                required property int index

                room: root.room
                person: root.people[index] ?? ({})
                small: true
                width: 128
                height: 100
            }
        }
    }
}
