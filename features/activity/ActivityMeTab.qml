import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Saya": consent and outbox cards, this week, the last weeks, the saved routes and the history.
Item {
    id: root

    property int generation: 0
    property int waiting: 0

    onGenerationChanged: me.load()
    Component.onCompleted: me.load()

    ActivityMeState {
        id: me

        // Cleared here, not when the spinner stops: writing it from there re-enters the binding.
        onLoadingChanged: if (!me.loading)
            pull.asked = false
    }
    ActivityPrivacySheet {
        id: privacySheet

        onAnswered: ok => {
            if (ok)
                me.load();
        }
    }
    SkeletonList {
        anchors.fill: parent
        visible: !me.hasOverview && me.error.length === 0
        rowCount: 3
    }
    ErrorState {
        anchors.centerIn: parent
        width: parent.width
        visible: !me.hasOverview && me.error.length > 0
        error: me.error
        canRetry: true
        onRetry: me.load()
    }
    // The header grows once the data arrive; the list then keeps its old offset and the top of
    // the header stays scrolled out of view unless it is put back at the beginning.
    Connections {
        target: list.headerItem

        function onHeightChanged() {
            if (list.contentY <= list.originY + list.headerItem.height)
                list.positionViewAtBeginning();
        }
    }
    ListView {
        id: list

        objectName: "activityHistory"
        anchors.fill: parent
        visible: me.hasOverview
        clip: true
        spacing: 10
        model: me.items
        bottomMargin: 96
        boundsBehavior: Flickable.DragOverBounds
        header: Column {
            width: list.width
            padding: Theme.spaceL
            spacing: Theme.spaceM

            SoftCard {
                objectName: "activityConsentCard"
                visible: !me.consent
                width: parent.width - 2 * Theme.spaceL
                tappable: true
                tone: VeltoColors.infoSoft
                innerPadding: Theme.spaceL
                accessibleLabel: consentText.text
                onTapped: privacySheet.ask(false)

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceSM

                    KitIcon {
                        glyph: "privacy_tip"
                        tone: VeltoColors.info
                    }
                    Label {
                        id: consentText

                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                        text: "Lokasi hanya direkam saat aktivitas berjalan. Baca & setujui pemberitahuan privasi sebelum merekam."
                    }
                    KitIcon {
                        glyph: "chevron_right"
                        tone: VeltoColors.muted
                    }
                }
            }
            SoftCard {
                objectName: "activityOutboxCard"
                visible: root.waiting > 0
                width: parent.width - 2 * Theme.spaceL
                tappable: true
                tone: VeltoColors.warnSoft
                innerPadding: Theme.spaceL
                accessibleLabel: waitingText.text
                onTapped: me.flushOutbox()

                Label {
                    id: waitingText

                    textFormat: Text.PlainText
                    objectName: "activityWaiting"
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    text: root.waiting + " aktivitas menunggu diunggah (luring). Ketuk untuk coba lagi."
                }
            }
            HeroCard {
                width: parent.width - 2 * Theme.spaceL

                Column {
                    spacing: Theme.spaceXs

                    Label {
                        textFormat: Text.PlainText
                        color: Theme.textOnDarkMuted
                        text: "Minggu ini"
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "activityWeekDistance"
                        font: Theme.displaySmall
                        color: Theme.textOnDark
                        text: me.weekDistance
                    }
                    Label {
                        textFormat: Text.PlainText
                        color: Theme.textOnDark
                        text: me.weekLine
                    }
                    Label {
                        textFormat: Text.PlainText
                        visible: me.streakLine.length > 0
                        color: Theme.textOnDark
                        text: me.streakLine
                    }
                }
            }
            SoftCard {
                width: parent.width - 2 * Theme.spaceL
                innerPadding: Theme.spaceL

                Column {
                    width: parent.width
                    spacing: Theme.spaceM

                    Label {
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                        text: "12 minggu terakhir"
                    }
                    WeeksBars {
                        width: parent.width
                        height: 90
                        weeks: me.weeks
                    }
                    RowLayout {
                        width: parent.width

                        Repeater {
                            model: [["Bulan ini", me.month], ["Tahun ini", me.year], ["Total aktivitas", me.total]]

                            Column {
                                required property var modelData

                                Layout.fillWidth: true
                                Layout.preferredWidth: 1

                                Label {
                                    textFormat: Text.PlainText
                                    font: Theme.labelSmall
                                    color: VeltoColors.muted
                                    text: parent.modelData[0]
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    font.bold: true
                                    color: VeltoColors.text
                                    text: parent.modelData[1]
                                }
                            }
                        }
                    }
                }
            }
            SectionTitle {
                visible: me.routes.length > 0
                title: "Rute favorit"
            }
            ListView {
                visible: me.routes.length > 0
                width: parent.width - 2 * Theme.spaceL
                height: 150
                orientation: ListView.Horizontal
                spacing: 10
                clip: true
                model: me.routes

                delegate: SoftCard {
                    required property var modelData

                    width: 170
                    height: 150
                    tappable: true
                    accessibleLabel: modelData.name
                    onTapped: {
                        routeSheet.route = modelData;
                        routeSheet.open();
                    }

                    Column {
                        width: parent.width
                        spacing: 2

                        RouteArtTile {
                            width: parent.width
                            height: 100
                            route: modelData.preview
                        }
                        Label {
                            width: parent.width
                            leftPadding: Theme.spaceS
                            font.bold: true
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            color: VeltoColors.text
                            text: modelData.name
                        }
                        Label {
                            width: parent.width
                            leftPadding: Theme.spaceS
                            font: Theme.bodySmall
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                            text: modelData.line
                        }
                    }
                }
            }
            SectionTitle {
                title: "Riwayat"
            }
            EmptyNote {
                visible: me.items.count === 0
                width: parent.width - 2 * Theme.spaceL
                glyph: "directions_run"
                title: "Belum ada aktivitas"
                message: "Rekam lari/jalan/sepeda pertama Anda, impor dari jam tangan, atau catat manual."
            }
        }
        delegate: Item {
            required property var activity
            required property var card
            required property string activityId

            width: list.width
            height: activityCard.height

            ActivityCard {
                id: activityCard

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                activity: parent.activity
                card: parent.card
                activityId: parent.activityId
                model: me.items
            }
        }
        footer: Item {
            width: list.width
            height: more.visible ? more.height + Theme.spaceL : 0

            TextLinkButton {
                id: more

                anchors.horizontalCenter: parent.horizontalCenter
                visible: me.items.hasMore
                text: "Muat lebih banyak"
                onClicked: me.items.more()
            }
        }
    }
    // Pulling the list down loads the overview, the history and the routes again.
    PullToRefresh {
        id: pull

        property bool asked: false

        objectName: "mePull"
        target: list
        visible: list.visible && (running || pulled > 0)
        running: pull.asked && me.loading
        onTriggered: {
            pull.asked = true;
            me.load();
        }
    }
    VeltoSheet {
        id: routeSheet

        property var route: ({})

        parent: Overlay.overlay
        title: routeSheet.route.name ?? ""
        onFinished: value => {
            if (value === "record")
                VeltoOneAppState.router.push("/activity/record?sport=" + encodeURIComponent(routeSheet.route.sport));
            else if (value === "delete")
                me.deleteRoute(routeSheet.route.id);
        }

        MenuRow {
            width: routeSheet.width
            glyph: "play_arrow"
            title: "Rekam di rute ini"
            tappable: true
            onActivated: routeSheet.closeWith("record")
        }
        MenuRow {
            width: routeSheet.width
            glyph: "delete"
            tone: VeltoColors.bad
            title: "Hapus rute favorit"
            tappable: true
            last: true
            onActivated: routeSheet.closeWith("delete")
        }
    }
}
