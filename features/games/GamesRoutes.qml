import QtQuick
import Velto.Widgets
import Velto.Games

// qmllint disable unqualified

// The games pages: the catalogue "/games", the player "/games/play/<id>" and joining a room
// "/games/join".
Loader {
    id: root

    required property var route
    readonly property var place: GamesUi.placeOf(String(root.route.location ?? ""))

    objectName: "gamesRoutes"
    sourceComponent: root.place.page === "games" ? games : (root.place.page === "play" ? player : (root.place.page === "join" ? join : unavailable))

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
        id: join

        GameJoinScreen {
            room: root.place.room
        }
    }
    Component {
        id: unavailable

        FeatureUnavailablePage {
            route: root.route
        }
    }
}
