import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The picker over the composer while a document mention is typed: the documents found for the
// typed text, to attach one to the next question.
Rectangle {
    id: root

    required property AiMentions mentions

    signal picked(int row)

    // The document that Enter takes, marked in the list: the first one found, then where the
    // arrow keys move the mark; -1 while nothing is found.
    property int marked: -1
    readonly property int found: root.mentions.results.length

    // Moves the mark by step, within the documents found.
    function move(step) {
        if (root.found === 0)
            return;
        root.marked = Math.max(0, Math.min(root.found - 1, root.marked + step));
        results.positionViewAtIndex(root.marked, ListView.Contain);
    }

    Connections {
        target: root.mentions

        // Typing on (a new search, its documents) marks the first document again.
        function onPickerChanged() {
            root.marked = root.found > 0 ? 0 : -1;
        }
    }

    implicitHeight: Math.min(300, column.implicitHeight + Theme.spaceM * 2)
    color: VeltoColors.surface
    radius: Theme.radiusSheet
    border.color: VeltoColors.lineSoft
    border.width: Theme.sizeHairline
    clip: true

    ColumnLayout {
        id: column

        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - Theme.spaceM * 2
        height: Math.min(implicitHeight, 300 - Theme.spaceM * 2)
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitIcon {
                glyph: "folder_shared"
                tone: VeltoColors.accentAi
            }
            Text {
                Layout.fillWidth: true
                text: root.mentions.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: VeltoColors.text
                font: Theme.titleSmall
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            BusyIndicator {
                visible: root.mentions.searching
                running: visible
                implicitWidth: Theme.sizeIcon
                implicitHeight: Theme.sizeIcon
            }
            IconToolButton {
                objectName: "aiMentionClose"
                glyph: "close"
                tooltip: "Tutup pemilih dokumen"
                onClicked: root.mentions.close()
            }
        }
        ListView {
            id: results

            objectName: "aiMentionResults"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 220)
            visible: root.mentions.results.length > 0
            clip: true
            model: root.mentions.results
            delegate: KitItemDelegate {
                id: row

                required property var modelData
                required property int index

                width: results.width
                highlighted: row.index === root.marked
                text: row.modelData.name
                Accessible.name: row.modelData.name
                onClicked: root.picked(row.index)
                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    Rectangle {
                        implicitWidth: 36
                        implicitHeight: 36
                        radius: Theme.radiusNote
                        color: VeltoColors.tint(VeltoColors.accentAi, 0.12)
                        KitIcon {
                            anchors.centerIn: parent
                            glyph: row.modelData.icon
                            tone: VeltoColors.accentAi
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                            font: Theme.bodyMedium
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.muted
                            font: Theme.bodySmall
                        }
                    }
                }
            }
        }
        Column {
            Layout.fillWidth: true
            visible: root.mentions.results.length === 0 && root.mentions.searching
            spacing: Theme.spaceS
            Skeleton {
                width: parent.width
                height: 14
            }
            Skeleton {
                width: parent.width * 0.6
                height: 14
            }
        }
        Text {
            Layout.fillWidth: true
            visible: root.mentions.results.length === 0 && !root.mentions.searching
            wrapMode: Text.Wrap
            text: "Tidak ada dokumen yang cocok. Hanya file pribadi & yang dibagikan ke Anda yang bisa disebut."
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
    }
}
