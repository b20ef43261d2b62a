pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The kudos wall with its "Dinding", "Diterima" and "Terkirim" tabs, each paged, and the month's
// highlights on the wall.
EngagePage {
    id: root

    required property var route
    property int tab: Math.max(0, Math.min(2, root.route?.args?.tab ?? 0))
    readonly property var lists: [wall, received, sent]
    readonly property var current: root.lists[root.tab]

    // The composer opened from here: back on the wall, the new kudos is read with the rest.
    property bool composing: false

    function compose() {
        root.composing = true;
        root.go("/engage/kudos/new");
    }
    // Seen again once the page above it has closed (the page frame calls it).
    function shownAgain() {
        if (!root.composing)
            return;
        root.composing = false;
        highlights.reload();
        for (const list of root.lists)
            if (list === root.current || list.loaded)
                list.load();
    }

    title: "Kudos"
    onRefresh: {
        if (root.tab === 0)
            highlights.reload();
        for (const list of root.lists)
            if (list === root.current || list.loaded)
                list.load();
    }
    Component.onCompleted: {
        highlights.reload();
        root.current.load();
    }
    onTabChanged: if (!root.current.loaded)
        root.current.load()

    Connections {
        target: root.flick

        function onContentYChanged() {
            if (root.flick.contentY > root.flick.contentHeight - root.flick.height - 400)
                root.current.more();
        }
    }
    KudosListState {
        id: wall

        objectName: "kudosWall"
        scope: "wall"
    }
    KudosListState {
        id: received

        scope: "received"
    }
    KudosListState {
        id: sent

        scope: "sent"
    }
    KudosHighlightsState {
        id: highlights
    }
    KitTabBar {
        id: tabs

        objectName: "kudosTabs"
        width: parent.width
        currentIndex: root.tab
        onCurrentIndexChanged: root.tab = tabs.currentIndex

        KitTabButton {
            text: "Dinding"
        }
        KitTabButton {
            text: "Diterima"
        }
        KitTabButton {
            text: "Terkirim"
        }
    }
    HeroCard {
        objectName: "kudosHighlights"
        width: parent.width
        visible: root.tab === 0 && !highlights.hidden

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true

                KitIcon {
                    glyph: "auto_awesome"
                    tone: Theme.accentOnDark
                }
                Label {
                    Layout.fillWidth: true
                    text: highlights.title
                    textFormat: Text.PlainText
                    font: Theme.titleMedium
                    color: Theme.textOnDark
                    elide: Text.ElideRight
                }
                RoundIconButton {
                    glyph: "chevron_left"
                    tooltip: "Bulan sebelumnya"
                    fill: Theme.transparent
                    ink: Theme.textOnDark
                    onClicked: highlights.shift(-1)
                }
                RoundIconButton {
                    glyph: "chevron_right"
                    tooltip: "Bulan berikutnya"
                    fill: Theme.transparent
                    ink: Theme.textOnDark
                    enabled: highlights.canGoForward
                    opacity: enabled ? 1 : 0.4
                    onClicked: highlights.shift(1)
                }
            }
            Skeleton {
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                cornerRadius: 12
                visible: highlights.loading
            }
            Label {
                Layout.fillWidth: true
                visible: !highlights.loading && highlights.data.total === 0
                text: "Belum ada kudos bulan ini. Mulai tradisi apresiasi!"
                font: Theme.bodySmall
                color: Theme.textOnDarkMuted
                wrapMode: Text.Wrap
            }
            Label {
                visible: !highlights.loading && highlights.data.total > 0
                text: highlights.data.totalText ?? ""
                textFormat: Text.PlainText
                font: Theme.headlineSmall
                color: Theme.textOnDark
            }
            Eyebrow {
                visible: !highlights.loading && highlights.data.total > 0 && (highlights.data.receivers ?? []).length > 0
                text: "PALING DIAPRESIASI"
                tone: Theme.textOnDarkMuted
            }
            ListView {
                id: receivers

                // Taller with a larger desktop text size, so the names under the avatars still fit.
                readonly property real textScale: Math.min(1.6, Math.max(1.0, scaledLine.height / fixedLine.height))

                objectName: "kudosTopReceivers"
                Layout.fillWidth: true
                Layout.preferredHeight: 66 + 16 * receivers.textScale
                visible: !highlights.loading && highlights.data.total > 0 && (highlights.data.receivers ?? []).length > 0
                orientation: ListView.Horizontal
                spacing: Theme.spaceM
                interactive: contentWidth > width
                model: highlights.data.receivers ?? []

                FontMetrics {
                    id: scaledLine

                    font: Theme.sans(16, Font.Normal, 0)
                }
                FontMetrics {
                    id: fixedLine

                    font: Theme.fixedSans(16, Font.Normal, 0)
                }

                delegate: Column {
                    id: receiver

                    required property var modelData

                    width: 58
                    spacing: Theme.spaceXsS
                    Accessible.role: Accessible.StaticText
                    Accessible.name: receiver.modelData.label

                    PersonAvatar {
                        anchors.horizontalCenter: parent.horizontalCenter
                        person: receiver.modelData.person
                        size: 44

                        // The count on a small accent pill at the avatar's lower right.
                        Rectangle {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.rightMargin: -Theme.spaceXsS
                            anchors.bottomMargin: -Theme.spaceXs
                            width: Math.max(height, receiverCount.implicitWidth + 2 * Theme.spaceXs)
                            height: receiverCount.implicitHeight + Theme.spaceXxs
                            radius: height / 2
                            color: Theme.accent

                            Label {
                                id: receiverCount

                                anchors.centerIn: parent
                                text: String(receiver.modelData.count)
                                textFormat: Text.PlainText
                                // Fixed, so the count stays inside its pill at any text size.
                                font: Theme.fixedSans(10, Font.ExtraBold, 0)
                                color: Theme.lightInk
                            }
                        }
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: receiver.modelData.person.firstName
                        textFormat: Text.PlainText
                        font: Theme.sans(11.5, Font.Normal, 0)
                        color: Theme.textOnDark
                        elide: Text.ElideRight
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 2
                visible: !highlights.loading && highlights.data.total > 0 && (highlights.data.values ?? []).length > 0
                spacing: 6

                Repeater {
                    model: highlights.data.values ?? []

                    Rectangle {
                        required property string modelData

                        width: valueText.implicitWidth + 2 * Theme.spaceS
                        height: valueText.implicitHeight + Theme.spaceXs * 2
                        radius: height / 2
                        color: Qt.alpha(Theme.lightInk, 0.1)

                        Label {
                            id: valueText

                            anchors.centerIn: parent
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font: Theme.sans(12, Font.DemiBold, 0)
                            color: Theme.textOnDark
                        }
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: 2
                visible: !highlights.loading && highlights.data.total > 0 && text.length > 0
                text: highlights.data.givers ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: Theme.fade(Theme.textOnDark, 0.75)
                wrapMode: Text.Wrap
            }
        }
    }
    ErrorState {
        width: parent.width
        visible: root.current.error.length > 0 && !root.current.loaded
        error: root.current.error
        compact: root.tab === 0
        canRetry: true
        onRetry: root.current.retry()
    }
    SkeletonList {
        width: parent.width
        visible: !root.current.loaded && root.current.error.length === 0
        rowCount: 3
    }
    EmptyState {
        width: parent.width
        visible: root.current.loaded && root.current.count === 0
        glyph: "volunteer_activism"
        compact: root.tab === 0
        title: root.current.empty.title
        message: root.current.empty.message
        hasAction: root.current.empty.action
        actionLabel: "Beri Kudos"
        onAction: root.compose()
    }
    // The cards are made only as they come into view: the page scrolls as one column, and this
    // list is a window of the page's height kept over the part of the wall the page shows. Making
    // all 2,000 cards of a long wall at once held its first frame back.
    Item {
        id: wallSlot

        width: parent.width
        height: cards.count > 0 ? cards.contentHeight : 0
        visible: cards.count > 0

        ListView {
            id: cards

            // How far the page has scrolled into the wall.
            readonly property real shown: Math.max(0, Math.min(wallSlot.height - height, root.flick.contentY - wallSlot.y - wallSlot.parent.y))

            // Where shown stood when the list was last moved.
            property real followed: 0

            // Puts the list at the place of the page (a new wall, a page of cards more).
            function place() {
                cards.y = cards.shown;
                cards.followed = cards.shown;
                cards.contentY = cards.originY + cards.shown;
            }
            // Follows the page's scroll. Cards of unlike heights change the list's estimate of
            // the cards not made, and so its origin and length: moved to origin + shown at each
            // change, the list made other cards, which changed the estimate again, for ever. So
            // between its ends the list moves by what the page moved, and only at the wall's top
            // and end does it take its place from its origin and length (exact there). It moves
            // once the change of shown is done: the cards it makes change the wall's height,
            // and so shown, which moved from inside that change looped.
            function follow() {
                const at = cards.shown;
                cards.y = at;
                const first = cards.originY;
                const last = cards.originY + cards.contentHeight - cards.height;
                if (at <= 0)
                    cards.contentY = first;
                else if (at >= wallSlot.height - cards.height)
                    cards.contentY = last;
                else
                    cards.contentY = Math.max(first, Math.min(last, cards.contentY + at - cards.followed));
                cards.followed = at;
            }

            objectName: "kudosCards"
            width: parent.width
            height: root.flick.height
            interactive: false
            spacing: 14
            model: root.current.cards
            Component.onCompleted: place()
            onShownChanged: Qt.callLater(cards.follow)
            onCountChanged: Qt.callLater(cards.place)
            // At the wall's top the list's origin is exact once its first card is made.
            onOriginYChanged: {
                if (cards.followed <= 0)
                    Qt.callLater(cards.follow);
            }

            delegate: KudosCard {
                required property var modelData

                objectName: "kudos_" + modelData.id
                width: ListView.view.width
                template: modelData.template
                message: modelData.message
                values: modelData.values
                recipients: modelData.recipients
                recipientsLabel: modelData.recipientsLabel
                sender: modelData.from
                timeText: modelData.timeText
                tappable: true
                onTapped: root.go("/engage/kudos/" + encodeURIComponent(modelData.id))
            }
        }
    }
    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.current.loadingMore
        running: visible
    }
    AccentButton {
        objectName: "kudosGive"
        parent: root
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        text: "Beri Kudos"
        glyph: "volunteer_activism"
        onClicked: root.compose()
    }
}
