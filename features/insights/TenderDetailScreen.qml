import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// One tender on one scrolling page: header, package steps, possible duplicates, opportunity,
// follow-up status, person in charge and notes, the AI go/no-go analysis, package facts,
// schedule, the reasons for the score, linked sources and history.
Rectangle {
    id: root

    required property string tenderId

    signal backRequested

    color: VeltoColors.paper

    TenderDetailState {
        id: detail

        objectName: "tenderDetail"
        tenderId: root.tenderId
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onReasonRequested: key => {
            prompt.label = "Alasan (opsional)";
            prompt.okLabel = "Lewati";
            prompt.ask("Lewati tender ini?", "", "", 3, text => detail.setStatus(key, text));
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Tender"
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            objectName: "openTenderPage"
            visible: detail.hasTender && (detail.header.url ?? "").length > 0
            glyph: "open_in_new"
            tooltip: "Buka halaman tender"
            onClicked: detail.openLink(detail.header.url)
        }
    }
    Flickable {
        visible: !detail.hasTender
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceL
        contentHeight: waiting.implicitHeight
        clip: true

        Column {
            id: waiting

            width: parent.width

            SkeletonList {
                visible: Object.keys(detail.failure).length === 0
                width: parent.width
                rowCount: 4
            }
            CenterErrorView {
                visible: Object.keys(detail.failure).length > 0
                width: parent.width
                failure: detail.failure
                canRetry: true
                onRetry: detail.load()
            }
        }
    }
    Flickable {
        id: body

        visible: detail.hasTender
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceXxl * 2
        clip: true

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceXs
            width: body.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            // A change is on its way: a running bar, since its length is unknown.
            ProgressBar {
                objectName: "tenderBusyBar"
                visible: detail.busy
                Layout.fillWidth: true
                Layout.preferredHeight: 2
                indeterminate: true
            }
            SoftCard {
                id: headerCard

                Layout.fillWidth: true
                innerPadding: Theme.spaceL
                cornerRadius: Theme.radiusCard

                ColumnLayout {
                    width: headerCard.availableWidth
                    spacing: Theme.spaceM

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceM

                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: 54
                            Layout.preferredHeight: 54
                            radius: width / 2
                            color: VeltoColors.tint(InsightsUi.color(detail.header.scoreTone ?? "muted"))
                            border.width: 2
                            border.color: InsightsUi.color(detail.header.scoreTone ?? "muted")
                            Accessible.role: Accessible.StaticText
                            Accessible.name: detail.header.scoreLabel ?? ""

                            Label {
                                anchors.centerIn: parent
                                text: detail.header.score ?? "0"
                                textFormat: Text.PlainText
                                font.pixelSize: parent.width * 0.34
                                font.weight: Font.ExtraBold
                                color: InsightsUi.color(detail.header.scoreTone ?? "muted")
                                Accessible.ignored: true
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXs

                            Label {
                                objectName: "tenderTitle"
                                Layout.fillWidth: true
                                text: detail.header.title ?? ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.titleMediumBold
                                color: VeltoColors.text
                                Accessible.role: Accessible.Heading
                            }
                            Label {
                                visible: text.length > 0
                                Layout.fillWidth: true
                                text: detail.header.place ?? ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXs

                                Repeater {
                                    model: detail.header.badges ?? []

                                    Badge2 {
                                        required property var modelData

                                        text: modelData.text
                                        tone: InsightsUi.color(modelData.tone)
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: modelData.label
                                    }
                                }
                            }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXs

                        Repeater {
                            model: detail.header.chips ?? []

                            Badge2 {
                                required property var modelData

                                visible: modelData.text.length > 0
                                text: modelData.text
                                tone: InsightsUi.color(modelData.tone)
                            }
                        }
                    }
                    RowLayout {
                        visible: (detail.header.money ?? []).length > 0
                        Layout.fillWidth: true
                        spacing: Theme.spaceM

                        Repeater {
                            model: detail.header.money ?? []

                            ColumnLayout {
                                required property var modelData

                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                spacing: 0

                                Label {
                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    font: Theme.caption
                                    color: VeltoColors.muted
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: modelData.amount
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.listTitle.pixelSize
                                    font.weight: Font.ExtraBold
                                    color: VeltoColors.text
                                }
                            }
                        }
                    }
                    Flow {
                        visible: (detail.header.opens ?? []).length > 0
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Repeater {
                            model: detail.header.opens ?? []

                            KitButton {
                                required property var modelData

                                text: modelData.label
                                glyph: "open_in_new"
                                onClicked: detail.openLink(modelData.url)
                            }
                        }
                    }
                }
            }
            TenderPhasesCard {
                Layout.fillWidth: true
                detail: detail
            }
            TenderLinkCards {
                Layout.fillWidth: true
                detail: detail
                part: "candidates"
                onLinkRequested: (id, title) => root.confirmLink(id, title)
            }
            TenderOpportunityCard {
                Layout.fillWidth: true
                detail: detail
                onResultRequested: root.askResult()
            }
            CardSection {
                objectName: "tenderStatusCard"
                visible: detail.edit
                Layout.fillWidth: true
                title: "Status"

                Flow {
                    width: parent ? parent.width : 0
                    spacing: Theme.spaceS
                    topPadding: Theme.spaceXs

                    Repeater {
                        model: detail.statuses

                        Button {
                            id: chip

                            required property var modelData

                            readonly property color tone: InsightsUi.color(modelData.tone)

                            objectName: "tenderStatus_" + modelData.key
                            enabled: !detail.busy
                            flat: true
                            hoverEnabled: true
                            text: modelData.label
                            checkable: false
                            Accessible.role: Accessible.RadioButton
                            Accessible.checked: modelData.selected
                            Accessible.name: modelData.label
                            // Space presses the button by itself; Return and Enter choose a chip
                            // as they press a button elsewhere in the program.
                            Keys.onReturnPressed: event => UiKit.pressFromKeys(chip, event)
                            Keys.onEnterPressed: event => UiKit.pressFromKeys(chip, event)
                            onClicked: detail.chooseStatus(modelData.key)

                            background: Rectangle {
                                radius: Theme.radiusControl
                                color: chip.modelData.selected ? Theme.fade(chip.tone, VeltoColors.isDark ? 0.288 : 0.18) : (chip.hovered && chip.enabled ? VeltoColors.paper2 : Theme.transparent)
                                border.width: chip.modelData.selected ? 1.5 : 1
                                border.color: chip.modelData.selected ? chip.tone : VeltoColors.line
                            }
                            contentItem: Label {
                                text: chip.text
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.chip.pixelSize
                                font.weight: chip.modelData.selected ? Font.ExtraBold : Font.DemiBold
                                color: chip.modelData.selected ? chip.tone : VeltoColors.text
                                opacity: chip.enabled ? 1 : 0.5
                            }
                        }
                    }
                }
            }
            CardSection {
                Layout.fillWidth: true
                title: "Penanggung jawab & catatan"

                InfoRow {
                    visible: !detail.edit
                    width: parent ? parent.width : 0
                    label: "PIC marketing"
                    value: detail.assignedName.length > 0 ? detail.assignedName : "Belum ditugaskan"
                }
                RowLayout {
                    visible: detail.edit
                    width: parent ? parent.width : 0
                    spacing: Theme.spaceS

                    Label {
                        Layout.preferredWidth: 128
                        text: "PIC marketing"
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    Label {
                        Layout.fillWidth: true
                        text: detail.assignedName.length > 0 ? detail.assignedName : "Belum ditugaskan"
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodyMedium.pixelSize
                        font.weight: Font.DemiBold
                        color: VeltoColors.text
                    }
                    TextLinkButton {
                        objectName: "assignTender"
                        enabled: !detail.busy
                        text: "Tugaskan"
                        onClicked: {
                            picker.mode = "assign";
                            picker.picker = detail.assignPicker();
                            picker.open();
                        }
                    }
                }
                RowLayout {
                    width: parent ? parent.width : 0
                    spacing: Theme.spaceS

                    Label {
                        Layout.fillWidth: true
                        text: detail.notes.length > 0 ? detail.notes : "Belum ada catatan."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: detail.notes.length > 0 ? Theme.bodyMedium : Theme.bodySmall
                        color: detail.notes.length > 0 ? VeltoColors.text : VeltoColors.muted
                    }
                    IconToolButton {
                        visible: detail.edit
                        enabled: !detail.busy
                        glyph: "edit_note"
                        tooltip: "Ubah catatan"
                        onClicked: {
                            prompt.label = "Catatan";
                            prompt.okLabel = "Simpan";
                            prompt.ask("Catatan tender", detail.notes, "", 4, text => detail.saveNotes(text));
                        }
                    }
                }
            }
            TenderAiCard {
                Layout.fillWidth: true
                detail: detail
            }
            CardSection {
                Layout.fillWidth: true
                title: "Paket"

                Repeater {
                    model: detail.packageRows

                    InfoRow {
                        required property var modelData

                        width: parent ? parent.width : 0
                        label: modelData.label
                        value: modelData.value
                        copyable: modelData.copyable
                    }
                }
            }
            CardSection {
                visible: detail.schedule.length > 0
                Layout.fillWidth: true
                title: "Jadwal"

                Repeater {
                    model: detail.schedule

                    RowLayout {
                        required property var modelData

                        width: parent ? parent.width : 0
                        spacing: Theme.spaceS

                        KitIcon {
                            Layout.alignment: Qt.AlignTop
                            glyph: "schedule"
                            size: 18
                            tone: VeltoColors.muted
                        }
                        Label {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            text: modelData.name
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.bodySmall.pixelSize
                            font.weight: Font.DemiBold
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.alignment: Qt.AlignTop
                            text: modelData.when
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignRight
                            font: Theme.caption
                            color: VeltoColors.muted
                        }
                    }
                }
            }
            CardSection {
                visible: Object.keys(detail.scoreCard).length > 0
                Layout.fillWidth: true
                title: detail.scoreCard.title ?? ""

                Flow {
                    width: parent ? parent.width : 0
                    spacing: Theme.spaceXs

                    Repeater {
                        model: detail.scoreCard.terms ?? []

                        Rectangle {
                            id: term

                            required property var modelData

                            implicitWidth: termRow.implicitWidth + 2 * Theme.spaceS
                            implicitHeight: termRow.implicitHeight + Theme.spaceXs * 2
                            radius: Theme.radiusTag
                            color: VeltoColors.surface2
                            border.width: 1
                            border.color: VeltoColors.lineSoft

                            Row {
                                id: termRow

                                anchors.centerIn: parent
                                spacing: Theme.spaceXs

                                KitIcon {
                                    visible: term.modelData.group.length > 0
                                    glyph: "label"
                                    size: 14
                                    tone: VeltoColors.muted

                                    HoverHandler {
                                        id: groupHover
                                    }
                                    ToolTip.visible: groupHover.hovered
                                    ToolTip.text: term.modelData.group
                                }
                                Label {
                                    text: term.modelData.text
                                    textFormat: Text.PlainText
                                    font: Theme.caption
                                    color: VeltoColors.text
                                }
                            }
                        }
                    }
                }
                Label {
                    visible: text.length > 0
                    width: parent ? parent.width : 0
                    topPadding: Theme.spaceXs
                    text: detail.scoreCard.bonus ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Label {
                    visible: text.length > 0
                    width: parent ? parent.width : 0
                    topPadding: Theme.spaceXs
                    text: detail.scoreCard.notes ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            TenderLinkCards {
                Layout.fillWidth: true
                detail: detail
                part: "links"
                onSearchRequested: {
                    picker.mode = "link";
                    picker.picker = detail.linkPicker();
                    picker.open();
                }
                onUnlinkRequested: (identity, message) => {
                    confirm.title = "Lepas tautan?";
                    confirm.message = message;
                    confirm.confirmLabel = "Lepas";
                    confirm.destructive = true;
                    confirm.action = () => detail.unlink(identity);
                    confirm.open();
                }
            }
            CardSection {
                visible: detail.events.length > 0
                Layout.fillWidth: true
                title: "Riwayat"

                EventTimeline {
                    width: parent ? parent.width : 0
                    events: detail.events
                }
            }
        }
    }
    PullToRefresh {
        target: body
        onTriggered: detail.load()
    }

    // The selection result: the winner, then the bidder count.
    function askResult() {
        const result = detail.result;
        prompt.label = "Nama penyedia pemenang";
        prompt.okLabel = "Lanjut";
        prompt.ask("Pemenang", result.winner ?? "", "", 1, winner => {
            resultPrompt.winner = winner;
            resultPrompt.label = "Jumlah penyedia yang memasukkan penawaran";
            resultPrompt.okLabel = "Simpan";
            resultPrompt.ask("Jumlah penawar", result.bidders ?? "", "", 1, bidders => detail.recordResult(resultPrompt.winner, bidders));
        });
    }
    function confirmLink(id, title) {
        confirm.title = "Tautkan paket?";
        confirm.message = detail.linkConfirmText(title);
        confirm.confirmLabel = "Tautkan";
        confirm.destructive = false;
        confirm.action = () => detail.link(id);
        confirm.open();
    }

    PromptDialog {
        id: prompt

        objectName: "tenderPrompt"
        parent: Overlay.overlay
    }
    PromptDialog {
        id: resultPrompt

        property string winner

        objectName: "tenderResultPrompt"
        parent: Overlay.overlay
    }
    ConfirmDialog {
        id: confirm

        property var action: null

        objectName: "tenderConfirm"
        parent: Overlay.overlay
        onAnswered: confirmed => {
            const run = confirm.action;
            confirm.action = null;
            if (confirmed && run)
                run();
        }
    }
    SearchPickerSheet {
        id: picker

        property string mode

        parent: Overlay.overlay
        onFinished: value => {
            if (value === undefined)
                return;
            if (picker.mode === "assign")
                detail.assign(value);
            else if ((value.id ?? "").length > 0)
                root.confirmLink(value.id, value.name ?? "");
        }
    }
}
