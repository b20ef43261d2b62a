import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets
import Velto.Home

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The Home tab: date and greeting with the bell and the avatar, search, banners, today's card,
// the work count, a tip, quick actions, the most-used features, the feed of the home summary,
// the explorer and the quote; pull down to refresh.
Rectangle {
    id: root

    required property var route
    readonly property var keys: screen.visibleKeys
    readonly property bool hasAssistant: root.keys.indexOf("assistant") >= 0

    color: VeltoColors.paper

    HomeScreenState {
        id: screen

        objectName: "homeState"
        shownOnTop: root.visible && !OnboardingTour.open && (VeltoOneAppState.router === null || VeltoOneAppState.router.topLocation === "/")
    }
    PullToRefresh {
        objectName: "homeRefreshing"
        target: flick
        running: screen.refreshing
        onTriggered: {
            screen.refreshAll();
            bannerSlot.item?.reload();
            HomeSlots.refreshAll();
        }
    }
    // The page runs to the window's foot; after its last card it leaves the room of the
    // assistant's button (and of the bottom bar), so that the last card scrolls clear of both.
    readonly property real footRoom: ShellInsets.bottom + (root.hasAssistant ? HomeMetrics.fabHeight + 2 * Theme.spaceL : Theme.spaceXxl)

    Flickable {
        id: flick

        objectName: "homeFlick"
        anchors.fill: parent
        contentHeight: body.implicitHeight + Theme.spaceML + root.footRoom
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceML
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: HomeMetrics.contentMax

            ColumnLayout {
                id: body

                objectName: "homeBody"
                width: parent.width
                spacing: 0

                // 1. Date, greeting, bell and avatar.
                Entrance {
                    Layout.fillWidth: true
                    index: 0

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceM

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                objectName: "homeDate"
                                Layout.fillWidth: true
                                text: screen.header.date ?? ""
                                textFormat: Text.PlainText
                                font: Theme.labelLarge
                                color: VeltoColors.muted
                            }
                            Label {
                                objectName: "homeGreeting"
                                Layout.fillWidth: true
                                text: screen.header.greeting ?? ""
                                textFormat: Text.PlainText
                                font: Theme.headlineSmall
                                color: VeltoColors.text
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        NotificationBell {
                            objectName: "notificationBell"
                        }
                        AvatarCircle {
                            objectName: "homeAvatar"
                            size: HomeMetrics.avatarSize
                            source: screen.header.picture ?? ""
                            initials: screen.header.initials ?? ""
                            tappable: true
                            tapLabel: "Profil"
                            onTapped: FeatureKit.switchTab("/profile")
                        }
                    }
                }
                // 2. The calendar's next-holiday line (no room while there is none), then a gap.
                Loader {
                    id: holidaySlot

                    objectName: "homeHolidaySlot"
                    Layout.fillWidth: true
                    Layout.topMargin: item !== null && item.height > 0 ? Theme.spaceS : 0
                    active: HomeSlots.holidayLine.toString().length > 0 && root.keys.indexOf("calendar") >= 0
                    source: HomeSlots.holidayLine
                }
                // The line stands in for the first half of the gap above the search.
                Item {
                    Layout.preferredHeight: holidaySlot.item !== null && holidaySlot.item.height > 0 ? Theme.spaceS : Theme.spaceL
                }
                // 3. Search.
                Entrance {
                    visible: HomeSlots.searchEntry.toString().length === 0
                    Layout.fillWidth: true
                    index: 1

                    HomeSearchPill {
                        width: parent.width
                        onClicked: FeatureKit.push("/search")
                    }
                }
                Loader {
                    objectName: "homeSearchSlot"
                    active: HomeSlots.searchEntry.toString().length > 0
                    visible: active
                    Layout.fillWidth: true
                    source: HomeSlots.searchEntry
                }
                // 4. Banners, from the banners feature.
                Loader {
                    id: bannerSlot

                    objectName: "homeBannerSlot"
                    Layout.fillWidth: true
                    Layout.topMargin: item !== null ? Theme.spaceML : 0
                    active: HomeSlots.banners.toString().length > 0
                    source: HomeSlots.banners
                }
                // The banners speak through the window's toasts and reload with Home.
                Connections {
                    target: bannerSlot.item
                    ignoreUnknownSignals: true

                    function onToast(message: string) {
                        VeltoOneAppState.showToast(message);
                    }
                }
                Connections {
                    target: screen

                    function onResumed() {
                        bannerSlot.item?.reload();
                    }
                }
                // 5. Today.
                Entrance {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceML
                    index: 2

                    HomeTodayCard {
                        width: parent.width
                        card: screen.today
                        onClock: clockGuard.openClock()
                        onHistory: FeatureKit.push("/absensi")
                    }
                }
                // 6. Work that needs action.
                WorkCountCard {
                    Layout.fillWidth: true
                    Layout.topMargin: screen.workCount !== 0 ? Theme.spaceM : 0
                    count: screen.workCount
                    onTapped: FeatureKit.switchTab("/work")
                }
                // 7. One tip.
                FeatureTip {
                    Layout.fillWidth: true
                    outerTop: Theme.spaceM
                    tipId: screen.tip.id ?? ""
                    glyph: screen.tip.glyph ?? "lightbulb"
                    title: screen.tip.title ?? ""
                    body: screen.tip.body ?? ""
                    actionLabel: screen.tip.action ?? ""
                    action: (screen.tip.location ?? "").length > 0 ? () => FeatureKit.push(screen.tip.location) : null
                }
                // 8. Quick actions.
                QuickActions {
                    objectName: "quickActions"
                    visible: meetRow || leave || reimburse
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    meetRow: root.keys.indexOf("meet") >= 0 || root.keys.indexOf("meet_now") >= 0
                    leave: root.keys.indexOf("leave") >= 0
                    reimburse: root.keys.indexOf("reimburse") >= 0
                }
                // The mail card, from the mail feature.
                Loader {
                    objectName: "homeMailSlot"
                    Layout.fillWidth: true
                    Layout.topMargin: item !== null && item.height > 0 ? Theme.spaceM : 0
                    active: HomeSlots.mailEntry.toString().length > 0 && root.keys.indexOf("mail") >= 0
                    source: HomeSlots.mailEntry
                }
                // 10. The important polls, the engagement card of the day and the renewals due
                // soon, from the features that own them; each takes no room when it has nothing.
                Loader {
                    objectName: "homePinnedPollsSlot"
                    Layout.fillWidth: true
                    active: HomeSlots.pinnedPolls.toString().length > 0
                    source: HomeSlots.pinnedPolls
                }
                Loader {
                    objectName: "homeEngageSlot"
                    Layout.fillWidth: true
                    active: HomeSlots.engageToday.toString().length > 0
                    source: HomeSlots.engageToday
                }
                // The renewals are kept once loaded, so that the feature going off and on again
                // shows the same items.
                Loader {
                    property bool wanted: root.keys.indexOf("contract_reminders") >= 0

                    objectName: "homeRenewalsSlot"
                    Layout.fillWidth: true
                    visible: wanted
                    active: HomeSlots.renewals.toString().length > 0 && (wanted || item !== null)
                    source: HomeSlots.renewals
                }
                // 11. The most-used features.
                SectionHeader {
                    objectName: "mostUsedHeader"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXl
                    title: "Sering dipakai"
                    actionLabel: "Semua fitur"
                    onAction: FeatureKit.push("/apps")
                }
                SoftCard {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceS
                    innerPadding: Theme.spaceM

                    GridPlaceholder {
                        visible: screen.skeleton
                        width: parent.width
                    }
                    FeatureGrid {
                        objectName: "mostUsedGrid"
                        visible: !screen.skeleton
                        width: parent.width
                        tiles: screen.mostUsed.tiles ?? []
                        trailing: screen.mostUsed.allTile ?? false
                        trailingCount: screen.mostUsed.allCount ?? 0
                        onAllTapped: FeatureKit.push("/apps")
                    }
                }
                // 12. The feed.
                SkeletonList {
                    visible: screen.feedState === "loading"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXxl
                    rowCount: 2
                }
                ErrorNote {
                    objectName: "feedError"
                    visible: screen.feedState === "error"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceL
                    error: screen.errorText
                    canRetry: true
                    onRetry: screen.reload()
                }
                HomeFeed {
                    objectName: "homeFeed"
                    visible: screen.feedState === "ready"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceL
                    feed: screen.feed
                }
                // 13. The explorer.
                ExploreSection {
                    objectName: "explore"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXl
                    groups: screen.explore
                }
                // 14. The quote.
                MotivationCard {
                    visible: screen.motivation.show ?? false
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXlXxl
                    motivation: screen.motivation
                }
            }
        }
    }
    ClockGuardDialogs {
        id: clockGuard

        shown: root.visible && (VeltoOneAppState.router === null || VeltoOneAppState.router.topLocation === "/")
    }
    AssistantFab {
        id: fab

        visible: root.hasAssistant
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        // Above the bottom bar while the window is narrow enough to show it.
        anchors.bottomMargin: Theme.spaceL + ShellInsets.bottom
    }
}
