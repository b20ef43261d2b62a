pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// What a loaded lead shows: the header, the contact shortcuts, the stage chips, the details and
// the activity history.
Column {
    id: root

    required property LeadDetailState detail
    readonly property var head: root.detail.header

    // A value was copied by a long press.
    signal copied

    spacing: Theme.spaceL

    RowLayout {
        width: parent.width
        spacing: Theme.spaceM

        AvatarCircle {
            size: 56
            initials: root.head.initials ?? "?"
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                objectName: "leadName"
                Layout.fillWidth: true
                text: root.head.name ?? ""
                textFormat: Text.PlainText
                font: Theme.headlineSmall
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.head.company ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
    }
    RowLayout {
        visible: root.detail.shortcuts.length > 0
        width: parent.width
        spacing: Theme.spaceS

        Repeater {
            model: root.detail.shortcuts

            QuickAction {
                id: shortcut

                required property var modelData

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: CenterUi.glyph(shortcut.modelData.glyph)
                label: shortcut.modelData.label
                tone: shortcut.modelData.color
                onClicked: root.detail.openLink(shortcut.modelData.link)
            }
        }
    }
    Column {
        width: parent.width
        spacing: Theme.spaceXs

        Label {
            text: "TAHAP"
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
        }
        FilterChips {
            objectName: "leadStageChips"
            width: parent.width
            showAll: false
            options: root.detail.stageOptions
            value: root.detail.stage
            onSelected: value => root.detail.setStage(value)
        }
    }
    CardSection {
        width: parent.width
        title: "Detail"

        Repeater {
            model: root.detail.details

            InfoRow {
                id: infoRow

                required property var modelData

                width: parent.width
                label: infoRow.modelData.label
                value: infoRow.modelData.value
                copyable: infoRow.modelData.copy
                onCopied: root.copied()
            }
        }
    }
    SectionHeader {
        width: parent.width
        title: "Aktivitas"
    }
    EmptyNote {
        visible: root.detail.activities.length === 0
        width: parent.width
        glyph: CenterUi.glyph("history")
        title: "Belum ada aktivitas"
        message: "Catat follow up agar tim tahu progres lead ini."
    }
    Repeater {
        model: root.detail.activities

        RowCard {
            id: activity

            required property var modelData

            width: root.width
            icon: activity.modelData.glyph
            color: activity.modelData.color
            title: activity.modelData.title
            subtitle: activity.modelData.subtitle
            meta: activity.modelData.meta
        }
    }
}
