import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type and property used here.
// qmllint disable

// A person's earned badges on their profile and, for a colleague, "Beri Kudos" (also before the
// badges have come, and when they fail).
Column {
    id: root

    required property string sub
    required property string name
    required property bool isMe

    readonly property var shelf: section.shelf ?? null

    objectName: "personEngageSection"
    width: parent ? parent.width : implicitWidth
    spacing: 0
    Component.onCompleted: section.start()

    PersonEngageState {
        id: section

        sub: root.sub
        name: root.name
        isMe: root.isMe
    }
    Item {
        width: parent.width
        height: Theme.spaceML
        visible: root.shelf !== null
    }
    ShelfRow {
        width: parent.width
        visible: root.shelf !== null
        title: "Lencana"
        subtitle: root.shelf?.subtitle ?? ""
        emptyText: root.shelf?.emptyText ?? ""
        badges: root.shelf?.badges ?? []
        route: root.shelf?.route ?? ""
    }
    Item {
        width: parent.width
        height: Theme.spaceSM
        visible: !root.isMe
    }
    KitButton {
        objectName: "personKudos"
        width: parent.width
        visible: !root.isMe
        text: "Beri Kudos"
        glyph: "volunteer_activism"
        onClicked: VeltoOneAppState.router?.push(section.kudosRoute)
    }
}
