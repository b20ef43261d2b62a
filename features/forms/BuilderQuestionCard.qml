import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// One question of the builder's canvas: its summary, or its editor while it is selected.
Rectangle {
    id: root

    required property FormBuilderState builder
    required property var summary
    required property int section
    required property int index
    required property color accent

    objectName: "qc-" + root.summary.id
    implicitHeight: (root.summary.selected ? editorLoader.implicitHeight : preview.implicitHeight) + 2 * Theme.spaceL
    radius: Theme.radiusCard
    color: VeltoColors.surface
    border.width: root.summary.selected ? 1.6 : 1
    border.color: root.summary.selected ? root.accent : VeltoColors.line

    Behavior on border.color {
        ColorAnimation {
            duration: Motion.duration(200)
        }
    }
    RowLayout {
        id: preview

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        visible: !root.summary.selected
        spacing: Theme.spaceM

        KitIcon {
            Layout.alignment: Qt.AlignTop
            glyph: root.summary.icon
            tone: VeltoColors.muted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                objectName: "questionSummaryTitle"
                Layout.fillWidth: true
                // The required mark in the bad colour, as the respondent will see it.
                text: FormsLook.markedTitle(root.summary.title, root.summary.required, VeltoColors.bad)
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                font: Theme.titleSmall
                color: root.summary.untitled ? VeltoColors.faint : VeltoColors.text
                Accessible.name: root.summary.title + (root.summary.required ? " wajib" : "")
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: root.summary.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            RowLayout {
                visible: root.summary.hasLogic
                spacing: Theme.spaceXxs

                KitIcon {
                    glyph: "alt_route"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.info
                }
                Label {
                    text: "Ada logika lompat"
                    font: Theme.bodySmall
                    color: VeltoColors.info
                }
            }
        }
        Label {
            Layout.alignment: Qt.AlignTop
            text: root.summary.typeLabel
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.faint
        }
    }
    PressArea {
        objectName: "qcPress-" + root.summary.id
        anchors.fill: parent
        visible: !root.summary.selected
        Accessible.name: root.summary.title
        onClicked: root.builder.select(root.summary.id)
    }
    Loader {
        id: editorLoader

        x: Theme.spaceL
        y: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        // Only while the builder's editor is this card's own: a card whose question was just
        // deleted stays a moment before it goes, with no editor to show.
        active: root.summary.selected && root.builder.editor.id === root.summary.id
        sourceComponent: QuestionEditor {
            objectName: "qe-" + root.summary.id
            builder: root.builder
            editor: root.builder.editor
            section: root.section
            index: root.index
        }
    }
}
