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

// The important polls as call-to-action cards; no space at all when there is none.
Column {
    id: root

    readonly property var polls: PinnedPolls.value ?? []

    objectName: "pinnedPolls"
    width: parent ? parent.width : implicitWidth
    topPadding: root.polls.length > 0 ? Theme.spaceM : 0
    spacing: 10
    Component.onCompleted: PinnedPolls.watch()
    Component.onDestruction: PinnedPolls.unwatch()

    Connections {
        target: HomeSlots

        function onRefreshRequested() {
            PinnedPolls.invalidate();
        }
    }
    Connections {
        target: VeltoOneAppState.router
        ignoreUnknownSignals: true

        function onStackChanged() {
            // Back from a poll: the list may have changed.
            if ((VeltoOneAppState.router?.topLocation ?? "").indexOf("/engage/polls/") !== 0)
                PinnedPolls.invalidate();
        }
    }
    Repeater {
        model: root.polls

        HeroCard {
            id: card

            required property var modelData

            function open() {
                VeltoOneAppState.router?.push("/engage/polls/" + encodeURIComponent(card.modelData.id));
            }

            width: root.width
            // Reached with Tab and opened with Enter or Space as well as with the pointer.
            focusPolicy: Qt.StrongFocus // qmllint disable
            Accessible.role: Accessible.Button
            Accessible.name: card.modelData.label
            Accessible.onPressAction: card.open()
            Keys.onReturnPressed: card.open()
            Keys.onEnterPressed: card.open()
            Keys.onSpacePressed: card.open()

            ColumnLayout {
                width: parent.width
                spacing: Theme.spaceS

                RowLayout {
                    Layout.fillWidth: true

                    // A label, not a status: no dot, spaced capitals on a veil of kraft.
                    Rectangle {
                        implicitWidth: importantText.implicitWidth + 2 * Theme.spaceS
                        implicitHeight: importantText.implicitHeight + Theme.spaceXs
                        radius: height / 2
                        color: Theme.fade(VeltoColors.kraft, 0.22)

                        Label {
                            id: importantText

                            anchors.centerIn: parent
                            text: "📌 POLLING PENTING"
                            textFormat: Text.PlainText
                            font: Theme.eyebrow
                            color: VeltoColors.kraft
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    KitIcon {
                        glyph: Theme.iconClock
                        size: Theme.sizeIconSmall
                        tone: Theme.textOnDarkMuted
                    }
                    // Shrinks with an ellipsis on a narrow window instead of running past the card.
                    Label {
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: card.modelData.deadlineText
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: Theme.textOnDarkMuted
                        elide: Text.ElideRight
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: card.modelData.question
                    textFormat: Text.PlainText
                    font: Theme.sans(17, Font.Bold, -0.2)
                    color: Theme.textOnDark
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                Flow {
                    Layout.fillWidth: true
                    visible: card.modelData.chips.length > 0
                    spacing: Theme.spaceXs

                    Repeater {
                        model: card.modelData.chips

                        Rectangle {
                            required property string modelData

                            width: chipText.implicitWidth + 2 * Theme.spaceS
                            height: chipText.implicitHeight + Theme.spaceXs * 2
                            radius: Theme.radiusTag
                            color: Theme.darkFillStrong

                            Label {
                                id: chipText

                                anchors.centerIn: parent
                                text: parent.modelData
                                textFormat: Text.PlainText
                                font: Theme.caption
                                color: Theme.textOnDark
                            }
                        }
                    }
                    Label {
                        visible: card.modelData.moreOptions > 0
                        text: "  +" + card.modelData.moreOptions
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: Theme.textOnDark
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: card.modelData.footer
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: Theme.textOnDarkMuted
                        elide: Text.ElideRight
                    }
                    KitIcon {
                        glyph: "how_to_vote"
                        size: Theme.sizeIconSmall
                        tone: Theme.accentOnDark
                    }
                    Label {
                        text: "Pilih sekarang"
                        font: Theme.labelLarge
                        color: Theme.accentOnDark
                    }
                }
            }
            TapHandler {
                onTapped: card.open()
            }
        }
    }
}
