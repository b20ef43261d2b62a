pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Vivu Vuzida: the week at a glance, the important polls, the newest badges and the tiles of every
// engagement screen; unseen badges are celebrated once per visit.
EngagePage {
    id: root

    required property var route
    readonly property var me: hub.data ?? null
    // The overlay shows the unseen badges, which are reported seen once it closes; a recent
    // badge shown again from its row is not.
    property bool celebratingUnseen: false

    title: "Vivu Vuzida"
    onRefresh: hub.reload()
    Component.onCompleted: hub.start()

    EngageHubState {
        id: hub

        objectName: "hubState"
        onCelebrate: badges => {
            root.celebratingUnseen = true;
            overlay.celebrate(badges, true);
        }
    }
    CelebrationOverlay {
        id: overlay

        onFinished: ids => {
            if (root.celebratingUnseen)
                hub.markSeen(ids);
            root.celebratingUnseen = false;
        }
        onCollection: root.go("/engage/badges")
    }
    ErrorNote {
        width: parent.width
        visible: hub.view === "error"
        error: hub.error
        canRetry: true
        onRetry: hub.retry()
    }
    HeroCard {
        objectName: "hubHero"
        width: parent.width

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceM

            Eyebrow {
                text: "Minggu ini"
                tone: Theme.textOnDarkMuted
            }
            RowLayout {
                Layout.fillWidth: true
                visible: hub.view !== "loading"

                Label {
                    objectName: "hubPoints"
                    text: String(Math.round(points.shown))
                    textFormat: Text.PlainText
                    font: Theme.displayMedium
                    color: Theme.textOnDark

                    QtObject {
                        id: points

                        property real shown: root.me?.week ?? 0

                        Behavior on shown {
                            NumberAnimation {
                                duration: Theme.motionReduced ? 0 : 900
                                easing.type: Easing.OutCubic
                            }
                        }
                    }
                }
                Label {
                    Layout.alignment: Qt.AlignBottom
                    Layout.bottomMargin: Theme.spaceS
                    text: "poin"
                    font: Theme.titleMedium
                    color: Theme.textOnDarkMuted
                }
                Item {
                    Layout.fillWidth: true
                }
                ColumnLayout {
                    id: streakFlame

                    objectName: "streakFlame"
                    spacing: 0
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Streak tepat waktu " + (root.me?.ontimeStreak ?? 0) + " hari"

                    KitIcon {
                        Layout.alignment: Qt.AlignHCenter
                        glyph: "local_fire_department"
                        size: Theme.sizeIconLarge
                        // A warm flame while the streak runs; a faint outline of it before one starts.
                        tone: (root.me?.ontimeStreak ?? 0) > 0 ? Theme.streakFlame : Theme.fade(Theme.textOnDark, 0.3)
                        scale: flamePulse.running ? 1 + 0.08 * Math.sin(flamePulse.phase) : 1

                        // One breath in 2.8 s, in 15 steps a second: each step is a whole window
                        // redraw, which an animation would ask for every frame. Stopped while the
                        // hub is hidden (behind another page or branch) or under the celebration.
                        Timer {
                            id: flamePulse

                            property real phase: 0

                            objectName: "streakPulse"
                            interval: 1000 / 15
                            repeat: true
                            running: streakFlame.visible && (root.me?.ontimeStreak ?? 0) > 0 && !Theme.motionReduced && !overlay.opened
                            onTriggered: phase = (phase + 2 * Math.PI * interval / 2800) % (2 * Math.PI)
                        }
                    }
                    Label {
                        text: (root.me?.ontimeStreak ?? 0) > 0 ? root.me.ontimeStreak + " hari" : "Mulai streak"
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: Theme.textOnDark
                    }
                }
            }
            Skeleton {
                Layout.fillWidth: true
                visible: hub.view === "loading"
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: root.me === null ? [] : [
                        {
                            "glyph": "military_tech",
                            "text": root.me.earned + "/" + root.me.total + " lencana"
                        }
                    ].concat(root.me.timesheetStreak > 0 ? [
                        {
                            "glyph": "timelapse",
                            "text": root.me.timesheetStreak + " hari timesheet"
                        }
                    ] : []).concat(root.me.kudosReceived > 0 ? [
                        {
                            "glyph": "volunteer_activism",
                            "text": root.me.kudosReceived + " kudos"
                        }
                    ] : [])

                    Row {
                        id: chip

                        required property var modelData

                        spacing: Theme.spaceXs

                        KitIcon {
                            glyph: chip.modelData.glyph
                            size: Theme.sizeIconSmall
                            tone: Theme.textOnDarkMuted
                        }
                        Label {
                            text: chip.modelData.text
                            textFormat: Text.PlainText
                            font: Theme.labelLarge
                            color: Theme.textOnDark
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                AccentButton {
                    objectName: "hubGiveKudos"
                    Layout.fillWidth: true
                    text: "Beri Kudos"
                    glyph: "volunteer_activism"
                    onClicked: root.go("/engage/kudos/new")
                }
                KitButton {
                    Layout.fillWidth: true
                    text: "Peringkat"
                    glyph: "leaderboard"
                    // The kit's outline sits on the surface colour; on the hero it is a light veil.
                    fill: Theme.fade(Theme.textOnDark, 0.16)
                    ink: Theme.textOnDark
                    onClicked: root.go("/engage/leaderboard")
                }
            }
        }
    }
    PinnedPollsCard {
        width: parent.width
    }
    SectionHeader {
        width: parent.width
        visible: (root.me?.recent ?? []).length > 0
        title: "Lencana terbaru"
        actionLabel: "Semua"
        onAction: root.go("/engage/badges")
    }
    SoftCard {
        width: parent.width
        visible: (root.me?.recent ?? []).length > 0
        innerPadding: Theme.spaceL

        // Plain positioners, not layouts: the delegates come and go with every reload, and a
        // Qt 6.4 layout that rearranges while a Repeater replaces its items reads the attached
        // Layout properties of an item already being destroyed (a crash on opening the hub).
        Row {
            id: recentRow

            readonly property int count: (root.me?.recent ?? []).length

            width: parent.width

            Repeater {
                model: root.me?.recent ?? []

                // One button for the badge and its name, pressed with the pointer or from the
                // keyboard (Tab, then Enter or Space).
                AbstractButton {
                    id: recent

                    required property var modelData
                    required property int index

                    objectName: "hubRecent_" + recent.index
                    width: recentRow.width / Math.max(1, recentRow.count)
                    padding: 0
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Lencana " + recent.modelData.name
                    Keys.onReturnPressed: recent.clicked()
                    Keys.onEnterPressed: recent.clicked()
                    onClicked: {
                        root.celebratingUnseen = false;
                        overlay.celebrate([recent.modelData], false);
                    }

                    contentItem: Column {
                        spacing: Theme.spaceXs

                        BadgeIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            badge: recent.modelData
                            size: 56
                        }
                        Label {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: recent.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.labelMedium
                            color: VeltoColors.text
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
    SectionHeader {
        width: parent.width
        title: "Jelajahi"
    }
    Grid {
        id: tileGrid

        width: parent.width
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        Repeater {
            model: hub.tiles

            SoftCard {
                id: tile

                required property var modelData

                objectName: "hubTile_" + tile.modelData.title
                width: (tileGrid.width - tileGrid.columnSpacing) / 2
                innerPadding: Theme.spaceL
                tappable: true
                accessibleLabel: tile.modelData.title + ". " + tile.modelData.subtitle
                onTapped: root.go(tile.modelData.route)

                Column {
                    width: parent.width
                    spacing: Theme.spaceXs

                    Rectangle {
                        width: 40
                        height: 40
                        radius: Theme.radiusNote
                        color: VeltoColors.tint(tile.modelData.accent)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: tile.modelData.icon
                            tone: tile.modelData.accent
                        }
                    }
                    Label {
                        width: parent.width
                        text: tile.modelData.title
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                    Label {
                        width: parent.width
                        text: tile.modelData.subtitle
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.ink3
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                }
            }
        }
    }
}
