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

    objectName: "transcriptTab"
    required property RecordingDetailScreenState detail
    required property PromptDialog prompt

    // Whether this tab is the one shown: the transcript follows playback only then.
    property bool shown: true
    // "Ikuti": the line being played is kept in view.
    property bool follow: true
    property int followedSegment: -1

    signal renameRequested(string id)

    spacing: Theme.spaceS

    // Scrolls the line being played into view (a third of the way down) when playback moves on to
    // another line and the user asked to follow it.
    function followPlayback() {
        const rows = root.detail.rows;
        let row = -1;
        let segment = -1;
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].active === true) {
                row = i;
                segment = rows[i].index;
                break;
            }
        }
        // A line filtered out by the search is not active here: leaving it counts as a move.
        const moved = segment !== root.followedSegment;
        root.followedSegment = segment;
        if (!moved || row < 0 || !root.follow || !root.shown || root.detail.player.playing !== true)
            return;
        const item = lines.itemAtIndex(row);
        if (!item) {
            lines.positionViewAtIndex(row, ListView.Center);
            return;
        }
        const top = lines.originY;
        const bottom = Math.max(top, lines.originY + lines.contentHeight - lines.height);
        const target = item.y - 0.35 * (lines.height - item.height);
        scrollTo.to = Math.min(bottom, Math.max(top, target));
        scrollTo.restart();
    }

    // The rows are remade whenever a line or the play position changes; a new model would put
    // the list back at its top, so the reader's place is carried over.
    function refreshRows() {
        const y = lines.contentY;
        lines.model = root.detail.rows;
        lines.forceLayout();
        lines.contentY = Math.max(lines.originY, Math.min(y, lines.originY + lines.contentHeight - lines.height));
        root.followPlayback();
    }

    Component.onCompleted: root.refreshRows()

    Connections {
        target: root.detail

        function onRowsChanged() {
            root.refreshRows();
        }
    }
    NumberAnimation {
        id: scrollTo

        target: lines
        property: "contentY"
        duration: Theme.motionEntrance
        easing.type: Easing.OutCubic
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
                    glyph: "circle"
                    iconTone: RecorderUi.speakerTone(modelData.slot, VeltoColors.isDark)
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

            objectName: "transcriptSearch"
            Layout.fillWidth: true
            placeholderText: "Cari di transkrip atau nama pembicara"
            leftPadding: Theme.sizeIcon + Theme.spaceL
            Accessible.name: "Cari di transkrip"
            onTextChanged: root.detail.query = text

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceXs
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                tone: VeltoColors.faint
            }
        }
        IconToolButton {
            visible: search.text.length > 0
            glyph: Theme.iconClose
            tooltip: "Hapus pencarian"
            onClicked: search.clear()
        }
        KitChip {
            objectName: "followChip"
            text: "Ikuti"
            chosen: root.follow
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: root.follow
            onClicked: root.follow = !root.follow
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
        delegate: ItemDelegate {
            id: row

            required property var modelData

            objectName: (row.modelData.kind === "marker" ? "transcriptMarker" : "transcriptLine") + row.modelData.index
            width: lines.width
            leftPadding: Theme.spaceL
            rightPadding: Theme.spaceL
            function edit() {
                if (row.modelData.kind === "marker")
                    root.prompt.ask("Nama penanda (kosongkan untuk hapus)", root.detail.markerLabel(row.modelData.index), "", 1, answer => root.detail.editMarker(row.modelData.index, answer));
                else
                    root.prompt.ask("Sunting transkrip " + row.modelData.time, root.detail.segmentText(row.modelData.index), "", 6, answer => root.detail.editSegment(row.modelData.index, answer));
            }

            onClicked: root.detail.seekMs(modelData.atMs)
            onPressAndHold: row.edit()
            // Without a finger: the right button or the menu key edits the line, as a long press does.
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                    event.accepted = true;
                    row.edit();
                }
            }
            // Takes the right button alone, so that the press does not also seek.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                onClicked: row.edit()
            }

            background: Rectangle {
                objectName: row.modelData.active === true ? "activeLine" : ""
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceS
                anchors.rightMargin: Theme.spaceS
                radius: Theme.radiusSmall
                color: row.modelData.active === true ? VeltoColors.tabSoft : (row.hovered ? VeltoColors.paper2 : Theme.transparent)
            }
            contentItem: RowLayout {
                spacing: Theme.spaceM

                Label {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: Theme.sizeRowIcon + Theme.spaceM
                    visible: row.modelData.kind === "segment"
                    text: row.modelData.time
                    textFormat: Text.PlainText
                    font: Theme.tabular(Theme.caption)
                    color: row.modelData.active ? VeltoColors.tabDark : VeltoColors.faint
                }
                // A marker between the lines: its icon, time and name in the info colour.
                RowLayout {
                    visible: row.modelData.kind === "marker"
                    Layout.fillWidth: true
                    spacing: Theme.spaceXsS

                    KitIcon {
                        glyph: "bookmark"
                        size: Theme.sizeIconTiny
                        tone: RecorderUi.tone("info", VeltoColors.isDark)
                    }
                    Label {
                        text: row.modelData.time
                        textFormat: Text.PlainText
                        font: Theme.tabular(Theme.badgeLabel)
                        color: RecorderUi.tone("info", VeltoColors.isDark)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.titleSmall
                        color: RecorderUi.tone("info", VeltoColors.isDark)
                    }
                }
                ColumnLayout {
                    visible: row.modelData.kind === "segment"
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        visible: (row.modelData.speaker ?? "").length > 0
                        text: row.modelData.speaker ?? ""
                        textFormat: Text.PlainText
                        font: Theme.chip
                        color: RecorderUi.speakerTone(row.modelData.slot ?? -1, VeltoColors.isDark)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: row.modelData.active === true ? Theme.titleSmall : Theme.bodyMedium
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
}
