pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The dispositions addressed to the user, open ones or all.
Flickable {
    id: root

    required property LetterRowsState inbox

    signal opened(string id)

    contentHeight: body.implicitHeight + 2 * Theme.spaceL
    boundsBehavior: Flickable.DragOverBounds
    clip: true

    PullToRefresh {
        parent: root.parent
        target: root
        onTriggered: root.inbox.reload()
    }
    Column {
        id: body

        x: Theme.spaceL
        y: Theme.spaceS
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceSM

        FilterChips {
            width: parent.width
            showAll: false
            options: [
                {
                    "value": "open",
                    "label": "Belum selesai"
                },
                {
                    "value": "all",
                    "label": "Semua"
                }
            ]
            value: root.inbox.openOnly ? "open" : "all"
            onSelected: value => root.inbox.openOnly = value === "open"
        }
        SkeletonList {
            visible: root.inbox.phase === "loading"
            width: parent.width
            rowCount: 4
        }
        CenterErrorView {
            visible: root.inbox.phase === "error"
            width: parent.width
            failure: root.inbox.failure
            canRetry: true
            onRetry: root.inbox.reload()
        }
        EmptyNote {
            visible: root.inbox.phase === "ready" && root.inbox.rows.length === 0
            width: parent.width
            glyph: CenterUi.glyph("forward_to_inbox")
            title: "Tidak ada disposisi"
            message: "Disposisi surat yang ditujukan kepada Anda tampil di sini."
        }
        Repeater {
            model: root.inbox.phase === "ready" ? root.inbox.rows : []

            delegate: SoftCard {
                id: card

                required property var modelData
                readonly property var due: LettersUi.dueMarker(card.modelData.due_date ?? "", card.modelData.status ?? "")

                width: body.width
                innerPadding: Theme.spaceML
                tappable: true
                accessibleLabel: card.modelData.letter_subject || "Surat"
                onTapped: root.opened(String(card.modelData.letter_id))

                ColumnLayout {
                    width: card.availableWidth
                    spacing: Theme.spaceXs

                    RowLayout {
                        Layout.fillWidth: true

                        Label {
                            Layout.fillWidth: true
                            text: card.modelData.letter_subject || "Surat"
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: VeltoColors.text
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Badge2 {
                            text: LettersUi.dispositionStatusLabel(card.modelData.status ?? "")
                            tone: LettersUi.dispositionStatusColor(card.modelData.status ?? "")
                        }
                    }
                    Label {
                        visible: text.length > 0
                        text: card.modelData.letter_number ?? ""
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: instruction.implicitHeight + 2 * Theme.spaceS
                        radius: Theme.radiusSmall
                        color: VeltoColors.paper2

                        Label {
                            id: instruction

                            x: Theme.spaceS
                            y: Theme.spaceS
                            width: parent.width - 2 * Theme.spaceS
                            text: card.modelData.instruction ?? ""
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.text
                            wrapMode: Text.Wrap
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXs

                        CenterIcon {
                            name: "person"
                            size: Theme.sizeIconTiny
                            tone: VeltoColors.faint
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Dari " + (card.modelData.from_user_name || "Sistem") + " · " + LettersUi.relativeTime(card.modelData.created_at ?? "")
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.muted
                            elide: Text.ElideRight
                        }
                        CenterIcon {
                            visible: card.due.text !== undefined
                            name: "flag"
                            size: Theme.sizeIconTiny
                            tone: card.due.overdue ? VeltoColors.bad : VeltoColors.muted
                        }
                        Label {
                            visible: card.due.text !== undefined
                            text: card.due.text ?? ""
                            textFormat: Text.PlainText
                            font: Theme.badgeLabel
                            color: card.due.overdue ? VeltoColors.bad : VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
