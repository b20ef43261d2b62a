import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The AI workspace's header: back, the app badge with the title and its subtitle, the pending
// approvals with their count, history, a new chat and the overflow menu.
ToolBar {
    id: root

    required property AiScreenState screen

    signal back
    signal pendingAsked
    signal historyAsked
    signal newChatAsked

    objectName: "aiBar"
    background: Rectangle {
        color: VeltoColors.paper
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        RoundIconButton {
            Layout.leftMargin: Theme.spaceS
            glyph: Theme.iconBack
            fill: Theme.transparent
            tooltip: "Kembali"
            onClicked: root.back()
        }
        // The badge's picture comes from the sign-in host; until it has loaded (or where that
        // host cannot be reached) the badge shows the AI's own glyph on its colour.
        Item {
            Layout.leftMargin: Theme.spaceL
            implicitWidth: 30
            implicitHeight: 30
            Accessible.ignored: true

            AppIconBadge {
                anchors.fill: parent
                size: 30
                cornerRadius: 9
                colorText: root.screen.badgeColor
                iconSource: root.screen.badgeSource
            }
            Image {
                id: probe

                visible: false
                source: root.screen.badgeSource
                sourceSize.width: 30
                sourceSize.height: 30
                asynchronous: true
            }
            KitIcon {
                anchors.centerIn: parent
                visible: probe.status !== Image.Ready
                glyph: "auto_awesome"
                size: 18
                tone: Theme.chatInkOnAccent
            }
        }
        Column {
            Layout.fillWidth: true
            Layout.leftMargin: 10

            Label {
                objectName: "appBarTitle"
                width: parent.width
                text: "Velto AI"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.appBarTitle
            }
            Label {
                objectName: "aiSubtitle"
                width: parent.width
                visible: text.length > 0
                text: root.screen.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: root.screen.busy ? VeltoColors.accentAi : VeltoColors.muted
                font: root.screen.busy ? Theme.navCaptionWide : Theme.bodySmall
            }
        }
        Row {
            Layout.rightMargin: Theme.spaceS

            RoundIconButton {
                objectName: "aiPending"
                visible: root.screen.pendingCount > 0
                glyph: "verified_user"
                tooltip: root.screen.pendingCount + " aksi menunggu persetujuan"
                fill: Theme.transparent
                onClicked: root.pendingAsked()

                CountBadge {
                    objectName: "aiPendingBadge"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.rightMargin: -Theme.spaceXxs
                    count: root.screen.pendingCount
                    ringColor: VeltoColors.paper
                    Accessible.ignored: true
                }
            }
            RoundIconButton {
                objectName: "aiHistory"
                glyph: "history"
                tooltip: "Riwayat percakapan"
                fill: Theme.transparent
                onClicked: root.historyAsked()
            }
            RoundIconButton {
                objectName: "aiNewThread"
                glyph: "add_comment"
                tooltip: "Percakapan baru"
                fill: Theme.transparent
                // A conversation as it starts has nothing for a new one to clear.
                enabled: !root.screen.empty || root.screen.loading || root.screen.loadError.length > 0 || root.screen.mode !== "auto" || root.screen.background || root.screen.mentions.chips.length > 0
                onClicked: root.newChatAsked()
            }
            RoundIconButton {
                id: more

                objectName: "aiMore"
                glyph: "more_vert"
                tooltip: "Lainnya"
                fill: Theme.transparent
                onClicked: moreMenu.popupUnder(more)
            }
        }
    }
    KitMenu {
        id: moreMenu

        objectName: "aiMoreMenu"
        entries: root.screen.menu.map(entry => ({
                    "glyph": entry.icon,
                    "label": entry.label,
                    "action": entry.value
                }))
        onFinished: value => {
            if (value !== undefined)
                root.screen.openMenu(value);
        }
    }
}
