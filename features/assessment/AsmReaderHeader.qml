pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The top of a unit: its track, title, summary, facts and the competencies it measures; a note
// when the unit has no material yet.
ColumnLayout {
    id: root

    required property var page
    required property color tone

    spacing: Theme.spaceM

    Item {
        implicitHeight: Theme.spaceXs
    }
    Eyebrow {
        text: root.page.trackName ?? ""
        tone: root.tone
    }
    Label {
        Layout.fillWidth: true
        text: root.page.title ?? ""
        textFormat: Text.PlainText
        font: Theme.headlineMedium
        color: VeltoColors.text
        wrapMode: Text.Wrap
    }
    Label {
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.page.summary ?? ""
        textFormat: Text.PlainText
        font: Theme.sans(15, Font.Normal, 0)
        lineHeight: 1.5
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    Flow {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Repeater {
            model: root.page.pills ?? []

            delegate: Pill {
                required property var modelData

                objectName: "asmReaderPill"
                text: modelData.text
                tone: modelData.kind === "ok" ? UiKit.Ok : UiKit.Neutral
                background: modelData.kind === "track" ? VeltoColors.tint(root.tone, 0.1) : undefined
                foreground: modelData.kind === "track" ? root.tone : undefined
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        visible: (root.page.competencies ?? []).length > 0
        implicitHeight: comp.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusNote
        color: VeltoColors.surface
        border.color: VeltoColors.line

        ColumnLayout {
            id: comp

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            spacing: Theme.spaceS

            Label {
                text: "KOMPETENSI YANG DIUKUR"
                font: Theme.sans(11, Font.ExtraBold, 1.1)
                color: VeltoColors.muted
                Accessible.role: Accessible.Heading
            }
            Repeater {
                model: root.page.competencies ?? []

                delegate: RowLayout {
                    id: line

                    required property string modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    KitIcon {
                        Layout.alignment: Qt.AlignTop
                        glyph: "check_circle_outline"
                        size: Theme.sizeIconTiny
                        tone: root.tone
                    }
                    Label {
                        Layout.fillWidth: true
                        text: line.modelData
                        textFormat: Text.PlainText
                        font: Theme.sans(13.5, Font.Normal, 0)
                        lineHeight: 1.4
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
    EmptyNote {
        Layout.fillWidth: true
        visible: root.page.hasMarkdown === false
        glyph: "article"
        title: "Isi materi kosong"
        message: "Materi unit ini belum ditulis."
    }
    Item {
        implicitHeight: Theme.spaceXs
    }
}
