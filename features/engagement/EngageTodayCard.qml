pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Home
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Home's "Hari ini": colleagues celebrating today with a quick greeting, the user's own day, the
// streak, the week's points and new badges; no space when there is nothing worth showing.
Item {
    id: root

    readonly property var today: EngageToday.value ?? null

    objectName: "engageTodayCard"
    width: parent ? parent.width : implicitWidth
    implicitHeight: root.today === null ? 0 : card.implicitHeight + Theme.spaceM
    clip: true
    Component.onCompleted: EngageToday.watch()
    Component.onDestruction: EngageToday.unwatch()

    Behavior on implicitHeight {
        NumberAnimation {
            duration: Theme.motionReduced ? 0 : 200
            easing.type: Easing.OutCubic
        }
    }
    Connections {
        target: HomeSlots

        function onRefreshRequested() {
            EngageToday.invalidate();
        }
    }
    GreetingSheet {
        id: greeting

        onSent: (conversationId, via, celebrant) => {
            EngageToday.markGreeted(celebrant.person.sub, celebrant.kind);
            if (conversationId.length > 0)
                VeltoOneAppState.router?.push("/chat/" + encodeURIComponent(conversationId));
        }
    }
    SoftCard {
        id: card

        y: Theme.spaceM
        width: parent.width
        visible: root.today !== null
        innerPadding: Theme.spaceL
        tappable: true
        accessibleLabel: "Hari ini"
        onTapped: VeltoOneAppState.router?.push("/engage")

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true

                KitIcon {
                    glyph: "celebration"
                    tone: Theme.accent
                }
                Label {
                    Layout.fillWidth: true
                    text: "Hari ini"
                    font: Theme.titleMedium
                    color: VeltoColors.text
                }
                // A positioner, not the layout: these items are made anew whenever the data
                // reloads, and a Qt 6.4 layout moved while its Repeater replaces its items reads an
                // item already being destroyed (a crash).
                Row {
                    id: chipItemsBox

                    visible: chipItems.count > 0
                    spacing: 5

                    Repeater {
                        id: chipItems

                        model: root.today?.chips ?? []

                        Pill {
                            required property string modelData

                            objectName: "todayChip"
                            text: modelData
                            tone: UiKit.Kraft
                        }
                    }
                }
            }
            // A positioner, not the layout, for the same reason: made anew on every reload.
            Column {
                id: mineLinesBox

                Layout.fillWidth: true
                visible: mineLines.count > 0
                spacing: Theme.spaceS

                Repeater {
                    id: mineLines

                    model: root.today?.mine ?? []

                    Label {
                        required property var modelData

                        width: mineLinesBox.width
                        text: modelData.line
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                    }
                }
            }
            // A positioner, not the layout, for the same reason: made anew on every reload.
            Column {
                id: otherRowsBox

                Layout.fillWidth: true
                visible: otherRows.count > 0
                spacing: Theme.spaceS

                Repeater {
                    id: otherRows

                    model: root.today?.others ?? []

                    RowLayout {
                        id: row

                        required property var modelData

                        width: otherRowsBox.width
                        spacing: Theme.spaceM

                        PersonAvatar {
                            person: row.modelData.person
                            size: 34
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0

                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.person.name
                                textFormat: Text.PlainText
                                font: Theme.titleSmall
                                color: VeltoColors.text
                                elide: Text.ElideRight
                            }
                            Label {
                                text: row.modelData.line
                                textFormat: Text.PlainText
                                font: Theme.caption
                                color: VeltoColors.ink3
                            }
                        }
                        KitIcon {
                            visible: row.modelData.greeted
                            glyph: Theme.iconCheck
                            tone: VeltoColors.ok
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "Sudah diucapkan"
                        }
                        TextLinkButton {
                            objectName: "todayGreet"
                            visible: !row.modelData.greeted
                            text: "Ucapkan"
                            onClicked: greeting.openFor(row.modelData)
                        }
                    }
                }
            }
            TextLinkButton {
                visible: (root.today?.moreText ?? "").length > 0
                text: root.today?.moreText ?? ""
                onClicked: VeltoOneAppState.router?.push("/engage/celebrations")
            }
            SoftCard {
                objectName: "todayBadge"
                Layout.fillWidth: true
                visible: root.today?.badge !== undefined && root.today?.badge !== null
                tone: VeltoColors.paper2
                innerPadding: Theme.spaceM
                tappable: true
                accessibleLabel: root.today?.badge?.text ?? ""
                onTapped: VeltoOneAppState.router?.push(root.today.badge.route)

                RowLayout {
                    width: parent.width

                    BadgeIcon {
                        badge: root.today?.badge ?? null
                        size: 30
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.today?.badge?.text ?? ""
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                    KitIcon {
                        glyph: Theme.iconChevron
                        tone: VeltoColors.faint
                    }
                }
            }
        }
    }
}
