import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The transcript: the server card, the speakers, the search and the lines with markers.
ColumnLayout {
    id: root

    required property RecordingDetailScreenState detail
    required property PromptDialog prompt

    signal renameRequested(string id)

    spacing: Theme.spaceS

    function speakerTone(slot: int): color {
        const roles = ["accent", "info", "raspberry", "brown", "green", "accentEnd", "brown", "warning"];
        return slot < 0 ? VeltoColors.muted : RecorderUi.tone(roles[slot % 8], VeltoColors.isDark);
    }

    DetailServerCard {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        detail: root.detail
    }
    EmptyNote {
        objectName: "transcriptEmpty"
        visible: !root.detail.hasSegments
        Layout.fillWidth: true
        Layout.margins: Theme.spaceL
        glyph: "subtitles_off"
        title: root.detail.emptyTranscript.title ?? ""
        message: root.detail.emptyTranscript.message ?? ""
        actionControl: Component {
            KitButton {
                text: "Tambah teks"
                glyph: Theme.iconAdd
                onClicked: root.prompt.ask("Tambah teks transkrip", "", "", 6, answer => root.detail.editSegment(-1, answer))
            }
        }
    }
    Flickable {
        visible: root.detail.hasSegments && root.detail.speakers.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.preferredHeight: Theme.sizeTap
        contentWidth: speakerRow.implicitWidth
        clip: true

        Row {
            id: speakerRow

            spacing: Theme.spaceS

            Repeater {
                model: root.detail.speakers

                KitChip {
                    required property var modelData

                    objectName: "speakerChip"
                    text: modelData.text
                    glyph: "person"
                    ToolTip.visible: hovered
                    ToolTip.text: modelData.tip
                    onClicked: root.renameRequested(modelData.id)
                }
            }
        }
    }
    RowLayout {
        visible: root.detail.hasSegments
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL

        TextField {
            id: search

            Layout.fillWidth: true
            placeholderText: "Cari di transkrip atau nama pembicara"
            Accessible.name: "Cari di transkrip"
            onTextChanged: root.detail.query = text
        }
        IconToolButton {
            visible: search.text.length > 0
            glyph: Theme.iconClose
            tooltip: "Hapus pencarian"
            onClicked: search.clear()
        }
        IconToolButton {
            glyph: "add_comment"
            tooltip: "Tambah teks"
            onClicked: root.prompt.ask("Tambah teks transkrip", "", "", 6, answer => root.detail.editSegment(-1, answer))
        }
    }
    Label {
        visible: root.detail.matchLine.length > 0
        Layout.leftMargin: Theme.spaceL
        text: root.detail.matchLine
        textFormat: Text.PlainText
        font: Theme.helper
        color: VeltoColors.muted
    }
    ListView {
        id: lines

        objectName: "transcriptList"
        visible: root.detail.hasSegments
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: Theme.spaceXs
        model: root.detail.rows
        delegate: ItemDelegate {
            id: row

            required property var modelData

            width: lines.width
            leftPadding: Theme.spaceL
            rightPadding: Theme.spaceL
            highlighted: modelData.active === true
            onClicked: root.detail.seekMs(modelData.atMs)
            onPressAndHold: {
                if (modelData.kind === "marker")
                    root.prompt.ask("Nama penanda (kosongkan untuk hapus)", root.detail.markerLabel(modelData.index), "", 1, answer => root.detail.editMarker(row.modelData.index, answer));
                else
                    root.prompt.ask("Sunting transkrip " + modelData.time, root.detail.segmentText(modelData.index), "", 6, answer => root.detail.editSegment(row.modelData.index, answer));
            }

            contentItem: RowLayout {
                spacing: Theme.spaceM

                Label {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: Theme.sizeRowIcon + Theme.spaceS
                    text: row.modelData.time
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: row.modelData.kind === "marker" ? RecorderUi.tone("info", VeltoColors.isDark) : (row.modelData.active ? VeltoColors.tabDark : VeltoColors.faint)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        visible: row.modelData.kind === "segment" && row.modelData.speaker.length > 0
                        text: row.modelData.speaker ?? ""
                        textFormat: Text.PlainText
                        font: Theme.titleMediumBold
                        color: root.speakerTone(row.modelData.slot ?? -1)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: row.modelData.kind === "marker" ? Theme.labelLarge : Theme.bodyMedium
                        color: row.modelData.kind === "marker" ? RecorderUi.tone("info", VeltoColors.isDark) : VeltoColors.text
                    }
                }
            }
        }
    }
}
