import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Jobs

// qmllint disable

// The content of a posting's page: title, the applied box, the facts card and the texts.
ColumnLayout {
    id: root

    required property JobDetailScreenState detail

    spacing: Theme.spaceM

    Label {
        Layout.fillWidth: true
        text: root.detail.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.headlineSmall
        color: VeltoColors.text
        Accessible.role: Accessible.Heading
    }
    Label {
        Layout.fillWidth: true
        visible: root.detail.position !== ""
        text: root.detail.position
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.muted
    }
    Rectangle {
        Layout.fillWidth: true
        visible: root.detail.appliedText !== ""
        radius: Theme.radiusNote
        color: VeltoColors.infoSoft
        implicitHeight: applied.implicitHeight + 2 * Theme.spaceM

        RowLayout {
            id: applied

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            spacing: Theme.spaceS

            KitIcon {
                glyph: "assignment"
                tone: VeltoColors.info
            }
            Label {
                Layout.fillWidth: true
                text: root.detail.appliedText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            Badge2 {
                text: root.detail.statusLabel
                tone: root.detail.statusTone
            }
        }
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: facts.implicitHeight + 2 * Theme.spaceM

        // A positioner, not a layout: the facts are made anew with every reload of the posting,
        // and a Qt 6.4 layout moved while its Repeater replaces its items reads an item already
        // being destroyed (a crash).
        Column {
            id: facts

            x: Theme.spaceL
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceS

            Repeater {
                model: root.detail.facts

                RowLayout {
                    id: fact

                    required property var modelData

                    width: facts.width
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: fact.modelData.glyph
                        size: Theme.sizeIconSmall
                        tone: VeltoColors.muted
                    }
                    Label {
                        Layout.preferredWidth: Theme.sizeLabelColumn
                        text: fact.modelData.label
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                    }
                    Label {
                        Layout.fillWidth: true
                        text: fact.modelData.value
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.titleSmall
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        visible: root.detail.salaryNote !== ""
        text: root.detail.salaryNote
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    // A positioner, not the layout, for the same reason: made anew on every reload.
    Column {
        id: sectionBlocksBox

        Layout.fillWidth: true
        visible: sectionBlocks.count > 0
        spacing: Theme.spaceM

        Repeater {
            id: sectionBlocks

            model: root.detail.sections

            ColumnLayout {
                id: section

                required property var modelData

                width: sectionBlocksBox.width
                spacing: Theme.spaceXs

                SectionHeader {
                    Layout.fillWidth: true
                    title: section.modelData.title
                }
                JobTextView {
                    Layout.fillWidth: true
                    blocks: section.modelData.blocks
                }
            }
        }
    }
}
