import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers.
// qmllint disable

// The trip report: field notes the AI turns into a draft, the summary and the outcomes, and the
// button that hands the report in and ends the trip. closed tells whether it was handed in.
Rectangle {
    id: root

    required property TripDetailScreenState detail

    // A refused submit waits for its note to show.
    property bool errorToShow: false

    signal closed

    // The note stands at the end of the report, often below what shows: the page turns to it,
    // or the press of the submit button seemed to do nothing.
    function revealError() {
        if (!root.errorToShow || !reportError.visible || reportError.y <= 0)
            return;
        root.errorToShow = false;
        const page = scroller.contentItem;
        const bottom = reportError.mapToItem(page.contentItem, 0, reportError.height).y + Theme.spaceL;
        if (bottom > page.contentY + page.height)
            page.contentY = Math.min(page.contentHeight - page.height, bottom - page.height);
    }

    color: VeltoColors.paper

    TripReportState {
        id: report

        objectName: "tripReportState"
        detail: root.detail
        onSubmitted: root.closed()
        onRefused: {
            root.errorToShow = true;
            Qt.callLater(root.revealError);
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Laporan perjalanan"
        canGoBack: true
        onBack: root.closed()
    }
    ScrollView {
        id: scroller

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        contentWidth: availableWidth

        ContentWidth {
            width: scroller.availableWidth
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                SoftCard {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    innerPadding: Theme.spaceL
                    tone: report.aiCardTone(Theme.dark)

                    contentItem: ColumnLayout {
                        spacing: Theme.spaceS

                        RowLayout {
                            spacing: Theme.spaceS

                            KitIcon {
                                glyph: "auto_awesome"
                                size: Theme.sizeIconSmall
                                tone: VeltoColors.accentAi
                            }
                            Label {
                                text: "Draf dengan Velto AI"
                                textFormat: Text.PlainText
                                font: Theme.titleMediumBold
                                color: VeltoColors.text
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Tulis poin-poin singkat (siapa ditemui, hasil, kendala). AI menyusun ringkasan dari data perjalanan + catatan Anda — periksa sebelum diserahkan."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                        Label {
                            text: "Catatan lapangan"
                            textFormat: Text.PlainText
                            // The field below carries the same name.
                            Accessible.ignored: true
                            font: Theme.captionRegular
                            color: VeltoColors.muted
                        }
                        TextArea {
                            id: notes

                            objectName: "reportNotes"
                            Layout.fillWidth: true
                            Layout.minimumHeight: 3 * font.pixelSize * 1.6 + topPadding + bottomPadding
                            Layout.maximumHeight: 5 * font.pixelSize * 1.6 + topPadding + bottomPadding
                            placeholderText: "Siapa ditemui, hasil, kendala…"
                            placeholderTextColor: VeltoColors.muted
                            Accessible.name: "Catatan lapangan"
                            inputMethodHints: Qt.ImhNone
                            wrapMode: TextEdit.Wrap
                            color: VeltoColors.text
                            background: Rectangle {
                                radius: Theme.radiusControl
                                color: VeltoColors.surface
                            }
                            text: report.notes
                            onTextChanged: report.notes = text
                        }
                        KitButton {
                            objectName: "reportDraft"
                            Layout.alignment: Qt.AlignRight
                            enabled: !report.drafting
                            busy: report.drafting
                            text: report.drafting ? "Menyusun…" : "Buat draf"
                            glyph: "auto_awesome"
                            fill: VeltoColors.tint(VeltoColors.accentAi, 0.16)
                            ink: VeltoColors.text
                            onClicked: report.draft()
                        }
                    }
                }
                KitTextArea {
                    objectName: "reportSummary"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 6 * font.pixelSize * 1.6 + topPadding + bottomPadding
                    Layout.maximumHeight: 12 * font.pixelSize * 1.6 + topPadding + bottomPadding
                    label: "Ringkasan *"
                    wrapMode: TextEdit.Wrap
                    color: VeltoColors.text
                    text: report.summary
                    onTextChanged: report.summary = text
                }
                KitTextArea {
                    objectName: "reportOutcomes"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 4 * font.pixelSize * 1.6 + topPadding + bottomPadding
                    Layout.maximumHeight: 10 * font.pixelSize * 1.6 + topPadding + bottomPadding
                    label: "Hasil, keputusan & tindak lanjut"
                    wrapMode: TextEdit.Wrap
                    color: VeltoColors.text
                    text: report.outcomes
                    onTextChanged: report.outcomes = text
                }
                ErrorNote {
                    id: reportError

                    objectName: "reportError"
                    // Placed while the column lays out: its length is known once that is done.
                    onYChanged: Qt.callLater(root.revealError)
                    visible: report.error.length > 0
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.spaceL
                    error: report.error
                }
            }
        }
    }
    BottomActionBar {
        id: buttons

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        KitButton {
            objectName: "reportSubmit"
            width: parent.width
            enabled: !report.saving
            busy: report.saving
            text: "Serahkan laporan & selesaikan"
            glyph: "task_alt"
            fill: CenterUi.tone("accent")
            ink: Theme.textOnAccent
            onClicked: report.submit()
        }
    }
}
