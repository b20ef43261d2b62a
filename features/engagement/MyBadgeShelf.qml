import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Engagement

// Qt 6.4's linter does not resolve every type and property used here.
// qmllint disable

// The user's newest badges with the counts and the streak, on the profile; no space without data.
Item {
    id: root

    readonly property var shelf: shelfState.shelf ?? null

    objectName: "myBadgeShelf"
    width: parent ? parent.width : implicitWidth
    implicitHeight: root.shelf === null ? 0 : card.implicitHeight + Theme.spaceML
    visible: root.shelf !== null
    Component.onCompleted: shelfState.start()

    MyBadgeShelfState {
        id: shelfState
    }
    ShelfRow {
        id: card

        y: Theme.spaceML
        width: parent.width
        title: root.shelf?.title ?? ""
        subtitle: root.shelf?.subtitle ?? ""
        emptyText: "Belum ada lencana — lihat cara meraihnya"
        badges: root.shelf?.badges ?? []
        route: root.shelf?.route ?? ""
    }
}
