pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// A badge collection: the own shelf with statistics and the road to the next badges (a pull asks
// the server to recompute and celebrates what was just earned), or another person's badges.
EngagePage {
    id: root

    required property var route
    readonly property var shelf: badges.data ?? null

    title: badges.title
    refreshing: badges.refreshing
    onRefresh: badges.refresh()
    Component.onCompleted: {
        badges.celebrateId = root.route?.args?.celebrate ?? "";
        badges.sub = root.route?.args?.sub ?? "";
        badges.reload();
        badges.startAssessment();
    }

    actions: RoundIconButton {
        visible: badges.own
        glyph: "leaderboard"
        tooltip: "Papan peringkat"
        fill: Theme.transparent
        onClicked: root.go("/engage/leaderboard")
    }

    BadgesScreenState {
        id: badges

        objectName: "badgesState"
        onCelebrate: list => overlay.celebrate(list, false)
        onToast: (message, bad) => root.toast(message, bad)
    }
    CelebrationOverlay {
        id: overlay

        onFinished: ids => badges.markSeen(ids)
    }
    SkeletonList {
        width: parent.width
        visible: badges.view === "loading"
        rowCount: 4
        Accessible.name: "Memuat lencana"
    }
    ErrorState {
        width: parent.width
        visible: badges.view === "error"
        error: badges.error
        canRetry: true
        onRetry: badges.retry()
    }
    HeroCard {
        objectName: "badgesHeader"
        width: parent.width
        visible: root.shelf !== null

        RowLayout {
            width: parent.width
            spacing: Theme.spaceL

            Item {
                implicitWidth: 72
                implicitHeight: 72
                Accessible.role: root.shelf?.own ? Accessible.ProgressBar : Accessible.Graphic
                Accessible.name: "Koleksi lencana"
                Accessible.description: (root.shelf?.earned ?? 0) + " dari " + (root.shelf?.total ?? 0)

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Theme.transparent
                    border.width: 4
                    border.color: Theme.darkFillStrong
                }
                // The share of the catalogue earned, clockwise from the top.
                Shape {
                    anchors.fill: parent
                    layer.enabled: true
                    layer.samples: 4

                    ShapePath {
                        strokeColor: Theme.accentOnDark
                        strokeWidth: 4
                        fillColor: Theme.transparent
                        capStyle: ShapePath.RoundCap

                        PathAngleArc {
                            centerX: 36
                            centerY: 36
                            radiusX: 34
                            radiusY: 34
                            startAngle: -90
                            sweepAngle: 360 * Math.max(0, Math.min(1, root.shelf?.ring ?? 0))
                        }
                    }
                }
                PersonAvatar {
                    anchors.centerIn: parent
                    person: root.shelf?.user ?? null
                    size: 56
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: root.shelf?.headerTitle ?? ""
                    textFormat: Text.PlainText
                    font: Theme.titleLarge
                    color: Theme.textOnDark
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "badgesCount"
                    text: root.shelf?.headerLine ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium
                    color: Theme.textOnDark
                }
                Label {
                    objectName: "badgesAsmCount"
                    textFormat: Text.PlainText
                    visible: (root.shelf?.own ?? false) && badges.asmCount > 0
                    text: "+ " + badges.asmCount + " lencana asesmen"
                    font: Theme.labelLarge
                    color: Theme.accentOnDark
                }
                Label {
                    Layout.fillWidth: true
                    visible: root.shelf?.own ?? false
                    text: "Tarik ke bawah untuk memperbarui progres."
                    font: Theme.caption
                    color: Theme.textOnDarkMuted
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    AsmBadgesSection {
        objectName: "asmSection"
        width: parent.width
        visible: root.shelf !== null && badges.asmShown
        rows: badges.asmBadges
        onOpen: location => root.go(location)
    }
    SectionHeader {
        width: parent.width
        visible: (root.shelf?.stats ?? []).length > 0
        title: "Ringkasan"
    }
    // A positioner, not a layout: the tiles are made anew on every reload, and a Qt 6.4 layout
    // rearranging while its Repeater replaces them reads items already being destroyed.
    Grid {
        id: statGrid

        // Every tile stands as tall as the tallest, so a two-line label leaves no ragged row.
        readonly property real tallest: {
            let tallest = 0;
            for (let i = 0; i < statGrid.children.length; ++i) {
                const child = statGrid.children[i];
                if (child.objectName === "statTile")
                    tallest = Math.max(tallest, child.implicitHeight);
            }
            return tallest;
        }

        width: parent.width
        visible: (root.shelf?.stats ?? []).length > 0
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        Repeater {
            model: root.shelf?.stats ?? []

            SoftCard {
                id: stat

                required property var modelData

                objectName: "statTile"
                width: (statGrid.width - statGrid.columnSpacing) / 2
                height: statGrid.tallest
                innerPadding: Theme.spaceM

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    Rectangle {
                        implicitWidth: 36
                        implicitHeight: 36
                        radius: Theme.radiusNote
                        color: VeltoColors.tint(stat.modelData.tone)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: stat.modelData.icon
                            size: Theme.sizeIconSmall
                            tone: stat.modelData.tone
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            text: String(stat.modelData.value)
                            textFormat: Text.PlainText
                            font: Theme.titleLarge
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: stat.modelData.label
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
    SectionHeader {
        width: parent.width
        visible: root.shelf?.hasFamilies ?? false
        title: "Menuju lencana berikutnya"
    }
    SoftCard {
        width: parent.width
        visible: root.shelf?.hasFamilies ?? false
        innerPadding: Theme.spaceL

        Column {
            width: parent.width
            spacing: Theme.spaceM

            Label {
                width: parent.width
                visible: root.shelf?.allDone ?? false
                text: "Semua tingkat lencana sudah kamu raih. Luar biasa! 🎉"
                font: Theme.bodyMedium
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Repeater {
                model: root.shelf?.progress ?? []

                RowLayout {
                    id: family

                    required property var modelData

                    width: parent.width
                    spacing: Theme.spaceM

                    BadgeIcon {
                        visible: family.modelData.next !== undefined && family.modelData.next !== null
                        badge: family.modelData.next ?? null
                        size: 40
                        locked: true
                    }
                    KitIcon {
                        visible: !(family.modelData.next !== undefined && family.modelData.next !== null)
                        glyph: "military_tech"
                        tone: VeltoColors.faint
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        RowLayout {
                            Layout.fillWidth: true

                            Label {
                                Layout.fillWidth: true
                                text: family.modelData.title
                                textFormat: Text.PlainText
                                font: Theme.titleSmall
                                color: VeltoColors.text
                                elide: Text.ElideRight
                            }
                            Label {
                                text: family.modelData.tiers
                                textFormat: Text.PlainText
                                font: Theme.caption
                                color: VeltoColors.ink3
                            }
                        }
                        ProgressLine {
                            id: familyBar

                            property bool grown: false

                            Layout.fillWidth: true
                            // Grows from empty once shown, in the colour of the badge it leads to.
                            value: familyBar.grown ? family.modelData.progress : 0
                            tone: family.modelData.color
                            Component.onCompleted: familyBar.grown = true

                            Behavior on value {
                                NumberAnimation {
                                    duration: Theme.motionReduced ? 0 : 700
                                    easing.type: Easing.OutCubic
                                }
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: family.modelData.caption
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.ink3
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
    SectionHeader {
        width: parent.width
        visible: root.shelf !== null
        title: badges.own ? "Rak lencana" : "Lencana yang diraih"
    }
    EmptyNote {
        width: parent.width
        visible: root.shelf !== null && root.shelf.shelves.length === 0
        glyph: "military_tech"
        title: root.shelf?.emptyTitle ?? ""
        message: root.shelf?.emptyMessage ?? ""
    }
    Repeater {
        model: root.shelf?.shelves ?? []

        SoftCard {
            id: group

            required property var modelData

            width: parent.width
            innerPadding: Theme.spaceL

            Column {
                width: parent.width
                spacing: Theme.spaceM

                RowLayout {
                    width: parent.width

                    Label {
                        Layout.fillWidth: true
                        text: group.modelData.title
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                    }
                    Label {
                        text: group.modelData.count
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.ink3
                    }
                }
                Grid {
                    id: cells

                    readonly property int count: Math.max(3, Math.min(6, Math.floor(width / 96)))

                    width: parent.width
                    columns: cells.count

                    Repeater {
                        model: group.modelData.badges

                        Column {
                            id: cell

                            required property var modelData

                            objectName: "badgeCell_" + cell.modelData.id
                            width: cells.width / cells.count
                            spacing: Theme.spaceXs
                            Accessible.role: Accessible.Button
                            Accessible.name: cell.modelData.name + (cell.modelData.locked ? " (terkunci)" : "")
                            Accessible.onPressAction: badgeDetail.showBadge(cell.modelData)
                            // Reached with Tab and opened with Enter or Space as well.
                            activeFocusOnTab: true
                            Keys.onReturnPressed: badgeDetail.showBadge(cell.modelData)
                            Keys.onEnterPressed: badgeDetail.showBadge(cell.modelData)
                            Keys.onSpacePressed: badgeDetail.showBadge(cell.modelData)

                            TapHandler {
                                onTapped: badgeDetail.showBadge(cell.modelData)
                            }
                            HoverHandler {
                                cursorShape: Qt.PointingHandCursor
                            }
                            Item {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 58
                                height: 58

                                BadgeIcon {
                                    anchors.fill: parent
                                    badge: cell.modelData
                                    size: 58
                                    locked: cell.modelData.locked
                                }
                                // The window's focus ring follows controls only; the cell, a plain
                                // column, rings its badge itself.
                                Rectangle {
                                    anchors.fill: parent
                                    anchors.margins: -(Theme.sizeFocusRing + 1)
                                    visible: cell.activeFocus
                                    radius: width / 2
                                    color: Theme.transparent
                                    border.width: Theme.sizeFocusRing
                                    border.color: Theme.focusRing
                                }
                                // The lock disc of a badge not yet earned.
                                Rectangle {
                                    objectName: "badgeLock"
                                    visible: cell.modelData.locked
                                    anchors.right: parent.right
                                    anchors.bottom: parent.bottom
                                    width: 20
                                    height: 20
                                    radius: width / 2
                                    color: VeltoColors.surface
                                    border.width: 1
                                    border.color: VeltoColors.lineSoft

                                    KitIcon {
                                        anchors.centerIn: parent
                                        glyph: "lock"
                                        size: 12
                                        tone: VeltoColors.muted
                                    }
                                }
                                Rectangle {
                                    visible: cell.modelData.isNew
                                    anchors.right: parent.right
                                    anchors.top: parent.top
                                    width: Theme.spaceS
                                    height: width
                                    radius: width / 2
                                    color: Theme.accent
                                }
                            }
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.modelData.label
                                textFormat: Text.PlainText
                                font: Theme.caption
                                color: cell.modelData.locked ? VeltoColors.faint : VeltoColors.text
                                elide: Text.ElideRight
                            }
                            // How far the family has come toward a locked badge.
                            Rectangle {
                                objectName: "badgeCellProgress"
                                visible: cell.modelData.progress !== undefined
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 48
                                height: 4
                                radius: height / 2
                                color: VeltoColors.paper2

                                Rectangle {
                                    width: parent.width * (cell.modelData.progress ?? 0)
                                    height: parent.height
                                    radius: parent.radius
                                    color: cell.modelData.tint
                                }
                            }
                        }
                    }
                }
                // The shelf's board under its badges.
                Rectangle {
                    width: parent.width
                    height: 3
                    radius: height / 2
                    color: VeltoColors.lineSoft
                }
            }
        }
    }
    BadgeDetailSheet {
        id: badgeDetail
    }
}
