pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Hari Spesial: colleagues' birthdays and work anniversaries of today and the coming two weeks,
// greetings by card or chat, and the greetings the user received.
EngagePage {
    id: root

    required property var route
    property int tab: root.route?.args?.greetings === true ? 1 : 0
    readonly property var data: celebrations.data ?? null
    // The settings were opened from the opt-out banner: coming back shows what was changed there.
    property bool fromSettings: false

    title: "Hari Spesial"
    onRefresh: root.tab === 0 ? celebrations.reload() : greetings.reload()
    Component.onCompleted: {
        celebrations.reload();
        greetings.reload();
    }

    actions: RoundIconButton {
        glyph: "tune"
        tooltip: "Pengaturan"
        fill: Theme.transparent
        onClicked: root.go("/engage/settings")
    }

    // Seen again once the page above it has closed (the page frame calls it).
    function shownAgain() {
        if (!root.fromSettings)
            return;
        root.fromSettings = false;
        if (root.tab === 0)
            celebrations.reload();
    }

    CelebrationsState {
        id: celebrations

        objectName: "celebrationsState"
    }
    GreetingsState {
        id: greetings
    }
    GreetingSheet {
        id: greeting

        onSent: (conversationId, via, celebrant) => {
            celebrations.markGreeted(celebrant.person.sub, celebrant.kind);
            if (conversationId.length > 0)
                root.go("/chat/" + encodeURIComponent(conversationId));
        }
    }
    KitTabBar {
        id: tabs

        objectName: "celebrationTabs"
        width: parent.width
        currentIndex: root.tab
        onCurrentIndexChanged: root.tab = tabs.currentIndex

        KitTabButton {
            text: "Perayaan"
        }
        KitTabButton {
            text: "Ucapan untukku"
        }
    }
    SkeletonList {
        width: parent.width
        visible: (root.tab === 0 ? celebrations.view : greetings.view) === "loading"
        rowCount: 4
    }
    ErrorState {
        width: parent.width
        visible: (root.tab === 0 ? celebrations.view : greetings.view) === "error"
        error: root.tab === 0 ? celebrations.error : greetings.error
        canRetry: true
        onRetry: root.tab === 0 ? celebrations.retry() : greetings.retry()
    }
    Column {
        width: parent.width
        visible: root.tab === 0 && root.data !== null
        spacing: Theme.spaceM

        InfoBanner {
            objectName: "optedOutBanner"
            width: parent.width
            visible: root.data?.optedOut ?? false
            glyph: Theme.iconHidden
            text: "Kamu memilih tidak ikut dirayakan — hari spesialmu tidak ditampilkan ke rekan."
            actionLabel: "Ubah"
            onAction: {
                root.fromSettings = true;
                root.go("/engage/settings");
            }
        }
        SectionHeader {
            width: parent.width
            title: "Hari ini"
        }
        EmptyNote {
            width: parent.width
            visible: (root.data?.today ?? []).length === 0
            glyph: "cake"
            title: "Tidak ada perayaan hari ini"
            message: "Hari spesial rekan akan muncul di sini."
        }
        Repeater {
            model: root.data?.today ?? []

            DiagonalGradient {
                id: today

                required property var modelData
                readonly property bool birthday: today.modelData.kind === "birthday"

                objectName: "today_" + today.modelData.person.name
                width: parent.width
                height: todayRow.implicitHeight + 2 * Theme.spaceL
                radius: Theme.radiusCard
                startColor: today.birthday ? Theme.birthdayFrom : Theme.anniversaryFrom
                endColor: today.birthday ? Theme.birthdayTo : Theme.anniversaryTo

                // The dark palette edges the card with a hairline.
                Rectangle {
                    anchors.fill: parent
                    visible: Theme.dark
                    radius: parent.radius
                    color: Theme.transparent
                    border.width: Theme.sizeHairline
                    border.color: VeltoColors.lineSoft
                }
                RowLayout {
                    id: todayRow

                    x: Theme.spaceL
                    y: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    PersonAvatar {
                        person: today.modelData.person
                        size: 52

                        // The day's kind at the avatar's lower right.
                        Label {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.rightMargin: -Theme.spaceXxs
                            anchors.bottomMargin: -Theme.spaceXxs
                            text: today.modelData.kind === "birthday" ? "🎂" : "🏅"
                            textFormat: Text.PlainText
                            font: Theme.emoji(18)
                            Accessible.ignored: true
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: today.modelData.isMe ? "Kamu!" : today.modelData.person.name
                            textFormat: Text.PlainText
                            font: Theme.titleMedium
                            color: VeltoColors.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: today.modelData.isMe ? (today.modelData.kind === "birthday" ? "Selamat ulang tahun! 🎉" : "Selamat " + today.modelData.yearsText + " tahun di VELTO! 🎉") : (today.modelData.kind === "birthday" ? "Berulang tahun hari ini" : today.modelData.yearsText + " tahun bersama VELTO")
                            textFormat: Text.PlainText
                            font: Theme.bodyMedium
                            color: VeltoColors.ink3
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                        }
                    }
                    TextLinkButton {
                        visible: today.modelData.isMe
                        text: "Lihat ucapan"
                        onClicked: root.tab = 1
                    }
                    Pill {
                        visible: !today.modelData.isMe && today.modelData.greeted
                        text: "Terkirim"
                        tone: UiKit.Ok
                    }
                    AccentButton {
                        objectName: "greet_" + today.modelData.person.name
                        visible: !today.modelData.isMe && !today.modelData.greeted
                        fullWidth: false
                        text: "Ucapkan"
                        onClicked: greeting.openFor(today.modelData)
                    }
                }
            }
        }
        SectionHeader {
            width: parent.width
            title: "Segera"
        }
        EmptyNote {
            width: parent.width
            visible: (root.data?.upcoming ?? []).length === 0
            glyph: "event"
            title: "Belum ada yang mendekat"
            message: "Tidak ada ulang tahun atau ulang tahun kerja dalam 2 minggu ke depan."
        }
        Repeater {
            model: root.data?.upcoming ?? []

            Column {
                id: day

                required property var modelData

                width: parent.width
                spacing: Theme.spaceXs

                Label {
                    text: day.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.eyebrow
                    color: VeltoColors.ink3
                }
                SoftCard {
                    width: parent.width
                    innerPadding: Theme.spaceM

                    Column {
                        width: parent.width
                        spacing: Theme.spaceS

                        Repeater {
                            model: day.modelData.rows

                            RowLayout {
                                id: upcoming

                                required property var modelData

                                width: parent.width
                                spacing: Theme.spaceM

                                PersonAvatar {
                                    person: upcoming.modelData.person
                                    size: 38
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0

                                    Label {
                                        Layout.fillWidth: true
                                        text: upcoming.modelData.person.name
                                        textFormat: Text.PlainText
                                        font: Theme.titleSmall
                                        color: VeltoColors.text
                                        elide: Text.ElideRight
                                    }
                                    Label {
                                        text: upcoming.modelData.line
                                        textFormat: Text.PlainText
                                        font: Theme.caption
                                        color: VeltoColors.ink3
                                    }
                                }
                                Label {
                                    text: upcoming.modelData.emoji
                                    textFormat: Text.PlainText
                                    font: Theme.titleLarge
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Column {
        width: parent.width
        visible: root.tab === 1 && greetings.view === "data"
        spacing: Theme.spaceM

        EmptyState {
            width: parent.width
            visible: (greetings.data ?? []).length === 0
            glyph: "mark_email_unread"
            title: "Belum ada ucapan"
            message: "Ucapan dari rekan di hari spesialmu akan tersimpan di sini selama 30 hari."
        }
        Repeater {
            model: greetings.data ?? []

            DiagonalGradient {
                id: received

                required property var modelData
                readonly property color ink: received.modelData.template.onColor

                objectName: "greetingCard"
                width: parent.width
                height: receivedBody.implicitHeight + 2 * Theme.spaceL
                radius: Theme.radiusCard
                startColor: received.modelData.template.from
                endColor: received.modelData.template.to

                ColumnLayout {
                    id: receivedBody

                    anchors.fill: parent
                    anchors.margins: Theme.spaceL
                    spacing: Theme.spaceS

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        PersonAvatar {
                            person: received.modelData.from
                            size: 36
                        }
                        Label {
                            Layout.fillWidth: true
                            text: received.modelData.from.name
                            textFormat: Text.PlainText
                            font: Theme.sans(14, Font.Bold, 0)
                            color: received.ink
                            elide: Text.ElideRight
                        }
                        Label {
                            text: received.modelData.emoji
                            textFormat: Text.PlainText
                            font: Theme.emoji(22)
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: received.modelData.message
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: received.ink
                        wrapMode: Text.Wrap
                    }
                    Label {
                        text: received.modelData.time
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: received.ink
                        opacity: 0.75
                    }
                }
            }
        }
    }
}
