import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Games

// qmllint disable

// A game-room invitation inside a chat message: the game, its host and seats, and the way into
// the room's join screen while the room still takes the reader.
Rectangle {
    id: root

    property string code
    property string game
    property color ink: VeltoColors.text
    property color fill: VeltoColors.surface
    property color accent: Theme.accent

    objectName: "gameInviteCard"
    implicitWidth: 270
    implicitHeight: column.implicitHeight + Theme.spaceM * 2
    radius: Theme.radiusTiny
    color: root.fill
    Accessible.role: card.joinable ? Accessible.Button : Accessible.StaticText
    Accessible.name: card.accessibleLabel
    Component.onCompleted: card.load()

    function openInvite() {
        if (card.joinable)
            VeltoOneAppState.router.push(card.route);
    }

    GameInviteCardState {
        id: card

        objectName: "gameInviteState"
        code: root.code
        game: root.game
    }
    // The left border follows the card's rounded corners: a rounded shape of the card's radius,
    // cut to the border's width.
    Item {
        width: 3
        height: parent.height
        clip: true

        Rectangle {
            width: Math.max(3, root.radius * 2)
            height: parent.height
            radius: root.radius
            color: root.accent
        }
    }
    TapHandler {
        enabled: card.joinable
        onTapped: root.openInvite()
    }
    HoverHandler {
        cursorShape: card.joinable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    ColumnLayout {
        id: column

        x: Theme.spaceM + 3
        y: Theme.spaceM
        width: root.width - Theme.spaceM * 2 - 3
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Rectangle {
                Layout.preferredWidth: 42
                Layout.preferredHeight: 42
                radius: 12
                clip: true
                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        position: 0
                        color: VeltoColors.heroStart
                    }
                    GradientStop {
                        position: 1
                        color: VeltoColors.heroEnd
                    }
                }

                Image {
                    id: icon

                    anchors.fill: parent
                    source: card.iconSource
                    sourceSize.width: 84
                    sourceSize.height: 84
                    fillMode: Image.PreserveAspectCrop
                    visible: icon.status === Image.Ready
                }
                KitIcon {
                    anchors.centerIn: parent
                    visible: icon.status !== Image.Ready
                    glyph: "sports_esports"
                    size: 22
                    tone: VeltoColors.kraft
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.gameCardTitle
                    color: root.ink
                }
                Label {
                    Layout.fillWidth: true
                    text: card.line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.gameCardLine
                    color: Theme.fade(root.ink, 0.72)
                }
                GameRoomVisibilityPill {
                    visible: card.roomLoaded
                    compact: true
                    isPrivate: card.isPrivate
                }
            }
        }
        Button {
            id: join

            Layout.fillWidth: true
            Layout.preferredHeight: 40
            visible: card.joinable
            text: card.buttonText
            Accessible.name: card.buttonText
            Keys.onReturnPressed: event => UiKit.pressFromKeys(join, event)
            Keys.onEnterPressed: event => UiKit.pressFromKeys(join, event)
            onClicked: root.openInvite()
            background: Rectangle {
                radius: 10
                color: join.down ? Qt.darker(Theme.gameAccent, 1.1) : Theme.gameAccent
            }
            // The icon and the text sit in the middle of the button, as on every filled button.
            contentItem: Item {
                implicitWidth: joinRow.implicitWidth
                implicitHeight: joinRow.implicitHeight

                Row {
                    id: joinRow

                    anchors.centerIn: parent
                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "sports_esports"
                        size: 18
                        tone: Theme.gameOnAccent
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: join.text
                        textFormat: Text.PlainText
                        font.bold: true
                        color: Theme.gameOnAccent
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: !card.joinable
            text: card.note
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: Theme.fade(root.ink, 0.7)
        }
    }
}
