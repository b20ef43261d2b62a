import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// An installed module: a tap plays it (unless it is busy or withdrawn); its pills tell its
// version, an available update or its withdrawal; its menu removes it.
SoftCard {
    id: root

    required property var row

    signal playAsked
    signal updateAsked
    signal removeAsked
    signal groupPlayAsked

    innerPadding: Theme.spaceL
    tappable: !root.row.busy && !root.row.takedown
    accessibleLabel: root.row.name
    onTapped: root.playAsked()

    Column {
        width: parent.width
        spacing: Theme.spaceM

        Row {
            width: parent.width
            spacing: Theme.spaceM

            GameIcon {
                size: 56
                source: root.row.icon
            }
            Column {
                width: parent.width - 56 - more.width - 2 * Theme.spaceM
                spacing: Theme.spaceXs

                Label {
                    width: parent.width
                    text: root.row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.titleMedium
                }
                Label {
                    width: parent.width
                    visible: text.length > 0
                    text: root.row.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                }
                Flow {
                    width: parent.width
                    spacing: Theme.spaceXs

                    Pill {
                        text: root.row.pill
                        tone: root.row.pillTone === "bad" ? UiKit.Bad : (root.row.pillTone === "warn" ? UiKit.Warn : UiKit.Ok)
                    }
                    Pill {
                        text: root.row.players
                    }
                }
            }
            RoundIconButton {
                id: more

                glyph: "more_vert"
                tooltip: "Opsi " + root.row.name
                fill: Theme.transparent
                onClicked: menu.popupUnder(more)
            }
        }
        GameProgress {
            width: parent.width
            visible: root.row.busy
            value: root.row.progress
            caption: root.row.progressText
            percent: root.row.percentText
        }
        AccentButton {
            objectName: "gameUpdate-" + root.row.id
            width: parent.width
            visible: !root.row.busy && root.row.updateLabel.length > 0
            text: root.row.updateLabel
            glyph: "system_update"
            onClicked: root.updateAsked()
        }
        KitButton {
            objectName: "gameRemoveWithdrawn-" + root.row.id
            width: parent.width
            visible: !root.row.busy && root.row.takedown
            text: "Tidak tersedia lagi — hapus"
            glyph: "delete"
            ink: VeltoColors.bad
            onClicked: root.removeAsked()
        }
    }
    KitMenu {
        id: menu

        entries: (root.row.groupPlay ? [{
                        "glyph": "groups",
                        "label": "Main bareng grup",
                        "action": "group"
                    }] : []).concat([{
                    "glyph": "delete",
                    "label": "Hapus dari perangkat",
                    "danger": true,
                    "action": "remove"
                }])
        onFinished: value => {
            if (value === "remove")
                root.removeAsked();
            else if (value === "group")
                root.groupPlayAsked();
        }
    }
}
