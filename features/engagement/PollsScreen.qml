pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Polling: the active, finished and own polls, optionally of one chat conversation.
EngagePage {
    id: root

    required property var route
    readonly property string conversation: root.route?.args?.conversation ?? ""
    property int tab: 0
    readonly property var lists: [open, closed, mine]
    readonly property var current: root.lists[root.tab]
    // What a route pushed from here asks for when it closes: "all" reloads every tab, "tab" the
    // one that pushed it.
    property string onReturn: ""

    function create() {
        root.onReturn = "all";
        root.go(root.conversation.length > 0 ? "/engage/polls/new?conversation=" + encodeURIComponent(root.conversation) : "/engage/polls/new");
    }

    title: "Polling"
    onRefresh: root.current.reload()
    Component.onCompleted: root.current.reload()
    onTabChanged: if (!root.current.hasData)
        root.current.reload()

    // Back from the form (the page frame calls it once the page above has closed): every tab
    // shows the server's lists again, those not yet opened when they are; back from a poll, the
    // tab that opened it.
    function shownAgain() {
        const all = root.onReturn === "all";
        const tab = root.onReturn === "tab" ? root.current : null;
        root.onReturn = "";
        for (const list of root.lists)
            if (all ? list === root.current || list.hasData : list === tab)
                list.reload();
    }

    PollListState {
        id: open

        objectName: "pollsOpen"
        status: "open"
        conversation: root.conversation
    }
    PollListState {
        id: closed

        status: "closed"
        conversation: root.conversation
    }
    PollListState {
        id: mine

        status: "mine"
        conversation: root.conversation
    }
    KitTabBar {
        id: tabs

        objectName: "pollTabs"
        width: parent.width
        currentIndex: root.tab
        onCurrentIndexChanged: root.tab = tabs.currentIndex

        KitTabButton {
            text: "Aktif"
        }
        KitTabButton {
            text: "Selesai"
        }
        KitTabButton {
            text: "Buatanku"
        }
    }
    SkeletonList {
        width: parent.width
        visible: root.current.view === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: root.current.view === "error"
        error: root.current.error
        canRetry: true
        onRetry: root.current.retry()
    }
    EmptyState {
        width: parent.width
        visible: root.current.view === "data" && root.current.data.length === 0
        glyph: "how_to_vote"
        title: root.current.emptyTitle
        message: "Tanya pendapat tim — pilih menu makan siang, jadwal acara, atau ide baru. Polling dari chat juga muncul di sini."
        hasAction: root.tab !== 1
        actionLabel: "Buat polling"
        onAction: root.create()
    }
    Repeater {
        model: root.current.view === "data" ? root.current.data : []

        SoftCard {
            id: poll

            required property var modelData

            objectName: "poll_" + poll.modelData.id
            width: parent.width
            innerPadding: Theme.spaceL
            tappable: true
            accessibleLabel: poll.modelData.question
            onTapped: {
                root.onReturn = "tab";
                root.go("/engage/polls/" + encodeURIComponent(poll.modelData.id));
            }

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    PersonAvatar {
                        person: poll.modelData.creator
                        size: 28
                    }
                    Label {
                        Layout.fillWidth: true
                        text: poll.modelData.creator.name
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: VeltoColors.text
                        elide: Text.ElideRight
                    }
                    Pill {
                        visible: poll.modelData.pinned
                        text: "📌 Penting"
                        tone: UiKit.Kraft
                    }
                    Pill {
                        visible: poll.modelData.status.length > 0
                        text: poll.modelData.status
                        tone: poll.modelData.statusTone === "ok" ? UiKit.Ok : UiKit.Warn
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: poll.modelData.question
                    textFormat: Text.PlainText
                    font: Theme.titleMedium
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    Repeater {
                        model: [
                            {
                                "glyph": "group",
                                "text": poll.modelData.voterCount + " pemilih"
                            },
                            {
                                "glyph": Theme.iconClock,
                                "text": poll.modelData.deadlineText
                            }
                        ].concat(poll.modelData.audience ? [
                            {
                                "glyph": poll.modelData.audience.icon,
                                "text": poll.modelData.audience.label
                            }
                        ] : []).concat(poll.modelData.anonymous ? [
                            {
                                "glyph": Theme.iconHidden,
                                "text": "Anonim"
                            }
                        ] : []).concat(poll.modelData.multi ? [
                            {
                                "glyph": "checklist",
                                "text": "Pilihan ganda"
                            }
                        ] : []).concat(!poll.modelData.allowChange ? [
                            {
                                "glyph": Theme.iconLock,
                                "text": "Jawaban final"
                            }
                        ] : [])

                        Row {
                            id: fact

                            required property var modelData

                            spacing: Theme.spaceXxs

                            KitIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: fact.modelData.glyph
                                size: 14
                                tone: VeltoColors.faint
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: fact.modelData.text
                                textFormat: Text.PlainText
                                font: Theme.sans(12, Font.Normal, 0)
                                color: VeltoColors.ink3
                            }
                        }
                    }
                }
            }
        }
    }
    AccentButton {
        objectName: "pollCreate"
        parent: root
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        text: "Buat polling"
        glyph: Theme.iconAdd
        onClicked: root.create()
    }
}
