import QtQuick
import Velto.Widgets
import Velto.Games

// qmllint disable unqualified

// The games pages: the catalogue "/games" and the player "/games/play/<id>".
Loader {
    id: root

    required property var route
    readonly property var place: GamesUi.placeOf(String(root.route.location ?? ""))

    objectName: "gamesRoutes"
    sourceComponent: root.place.page === "games" ? games : (root.place.page === "play" ? player : unavailable)

    Component {
        id: games

        GamesScreen {
        }
    }
    Component {
        id: player

        GamePlayerScreen {
            gameId: root.place.id
            room: root.place.room
            mode: root.place.mode
            conversation: root.place.conversation
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
            route: root.route
        }
    }
}
