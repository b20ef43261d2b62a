import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// A form's responses: the summary with the day bars and one card per question, the responses
// one by one with their files, the export and a way back to the builder.
Rectangle {
    id: root

    required property string formId

    signal openRequested(string location)
    signal backRequested

    objectName: "formResponsesScreen"
    color: VeltoColors.paper

    FormResponsesState {
        id: responses

        formId: root.formId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFormLoadedChanged: {
            if (responses.formLoaded && tabs.value === 1)
                responses.loadResponses();
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: responses.title
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            objectName: "responsesExport"
            glyph: Theme.iconDownload
            tooltip: "Ekspor"
            onClicked: responses.startExport()
        }
        IconToolButton {
            glyph: Theme.iconEdit
            tooltip: "Edit formulir"
            onClicked: root.openRequested(FormsLinks.editLocation(root.formId))
        }
    }
    KitTabBar {
        id: tabs

        // 0: the summary; 1: one response at a time.
        readonly property int value: tabs.currentIndex

        objectName: "responsesTabs"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        onCurrentIndexChanged: {
            if (tabs.currentIndex === 1 && responses.formLoaded && responses.count === 0 && !responses.loading)
                responses.loadResponses();
        }

        KitTabButton {
            text: "Ringkasan"
        }
        KitTabButton {
            text: "Individu"
        }
    }
    Item {
        id: body

        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        DataBody {
            anchors.fill: parent
            visible: tabs.value === 0
            loading: !responses.summaryLoaded && responses.summaryError === ""
            error: !responses.summaryLoaded && responses.summaryError !== "" ? responses.summaryError : null
            onRefresh: responses.reloadSummary()
            // The question cards are made as they scroll into view: a summary of many questions
            // shows its first cards at once.
            content: ListView {
                id: summaryList

                objectName: "summaryList"
                clip: true
                spacing: Theme.spaceM
                model: responses.summary.questions ?? []
                ScrollBar.vertical: ScrollBar {
                }

                header: ContentWidth {
                    width: summaryList.width
                    maximumWidth: Theme.sizeListWidth
                    implicitHeight: summaryHead.implicitHeight + Theme.spaceM

                    ColumnLayout {
                        id: summaryHead

                        x: Theme.spaceL
                        width: parent.width - 2 * Theme.spaceL
                        spacing: Theme.spaceM

                        HeroCard {
                            Layout.fillWidth: true

                            RowLayout {
                                width: parent.width
                                spacing: Theme.spaceXl

                                ColumnLayout {
                                    spacing: 0

                                    Label {
                                        objectName: "summaryTotal"
                                        text: String(responses.summary.total ?? 0)
                                        textFormat: Text.PlainText
                                        font: Theme.displaySmall
                                        color: FormsLook.heroText
                                    }
                                    Label {
                                        text: "respons"
                                        font: Theme.bodyMedium
                                        color: FormsLook.heroText
                                        opacity: 0.75
                                    }
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: Theme.sizeTap + Theme.spaceS
                                    spacing: Theme.spaceXxs
                                    Accessible.role: Accessible.Chart
                                    Accessible.name: responses.summary.daysLabel ?? ""

                                    Repeater {
                                        model: responses.summary.days ?? []

                                        Rectangle {
                                            required property var modelData

                                            Layout.fillWidth: true
                                            Layout.alignment: Qt.AlignBottom
                                            Layout.preferredHeight: modelData.height
                                            radius: Theme.radiusTiny
                                            color: VeltoColors.kraft
                                            Accessible.ignored: true
                                            ToolTip.text: modelData.tip
                                            ToolTip.visible: dayHover.hovered

                                            HoverHandler {
                                                id: dayHover
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        EmptyState {
                            Layout.fillWidth: true
                            visible: (responses.summary.total ?? 0) === 0
                            glyph: "inbox"
                            title: "Belum ada respons"
                            message: "Bagikan formulir untuk mulai menerima jawaban."
                        }
                    }
                }
                delegate: ContentWidth {
                    id: summaryRow

                    required property var modelData

                    width: summaryList.width
                    maximumWidth: Theme.sizeListWidth

                    QuestionSummaryCard {
                        x: Theme.spaceL
                        width: parent.width - 2 * Theme.spaceL
                        card: summaryRow.modelData
                    }
                }
                footer: Item {
                    width: summaryList.width
                    height: Theme.spaceXxxl
                }
            }
        }
        Item {
            anchors.fill: parent
            visible: tabs.value === 1

            SkeletonList {
                width: parent.width
                visible: (!responses.formLoaded || responses.loading) && responses.count === 0
                rowCount: 3
            }
            ErrorState {
                anchors.fill: parent
                visible: responses.listError !== "" && responses.count === 0 && !responses.loading
                error: responses.listError
                canRetry: true
                onRetry: responses.loadResponses()
            }
            EmptyState {
                anchors.centerIn: parent
                width: parent.width
                visible: responses.formLoaded && !responses.loading && responses.listError === "" && responses.count === 0
                glyph: "inbox"
                title: "Belum ada respons"
            }
            ColumnLayout {
                anchors.fill: parent
                visible: responses.count > 0
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL

                    IconToolButton {
                        enabled: responses.canPrevious
                        glyph: "chevron_left"
                        tooltip: "Respons sebelumnya"
                        onClicked: responses.previous()
                    }
                    Label {
                        objectName: "responsePosition"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: responses.position
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: VeltoColors.text
                    }
                    IconToolButton {
                        objectName: "responseNext"
                        enabled: responses.canNext
                        glyph: "chevron_right"
                        tooltip: "Respons berikutnya"
                        onClicked: responses.next()
                    }
                    IconToolButton {
                        glyph: "delete"
                        tone: VeltoColors.bad
                        tooltip: "Hapus respons"
                        onClicked: {
                            deleteDialog.message = "Jawaban dan berkas unggahannya dihapus dari formulir.";
                            deleteDialog.open();
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: VeltoColors.line
                }
                Flickable {
                    id: responseFlick

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: width
                    contentHeight: responseColumn.implicitHeight + Theme.spaceXxxl
                    clip: true
                    ScrollBar.vertical: ScrollBar {
                    }

                    ContentWidth {
                        y: Theme.spaceM
                        width: responseFlick.width
                        maximumWidth: Theme.sizeListWidth

                        ColumnLayout {
                            id: responseColumn

                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            spacing: Theme.spaceS

                            SoftCard {
                                Layout.fillWidth: true
                                innerPadding: Theme.spaceL

                                RowLayout {
                                    width: parent.width
                                    spacing: Theme.spaceM

                                    Rectangle {
                                        implicitWidth: Theme.sizeTap - 8
                                        implicitHeight: Theme.sizeTap - 8
                                        radius: width / 2
                                        color: VeltoColors.tint(FormsLook.accent, 0.15)

                                        KitIcon {
                                            anchors.centerIn: parent
                                            glyph: Theme.iconPerson
                                            tone: FormsLook.accent
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 0

                                        Label {
                                            objectName: "respondentName"
                                            Layout.fillWidth: true
                                            text: responses.current.name ?? ""
                                            textFormat: Text.PlainText
                                            font: Theme.titleSmall
                                            color: VeltoColors.text
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            text: responses.current.meta ?? ""
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: Theme.bodySmall
                                            color: VeltoColors.muted
                                        }
                                    }
                                }
                            }
                            Repeater {
                                model: responses.current.answers ?? []

                                SoftCard {
                                    id: answerCard

                                    required property var modelData

                                    Layout.fillWidth: true
                                    innerPadding: Theme.spaceL

                                    ColumnLayout {
                                        width: parent.width
                                        spacing: Theme.spaceXs

                                        Label {
                                            Layout.fillWidth: true
                                            text: answerCard.modelData.title
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: Theme.bodySmall
                                            color: VeltoColors.muted
                                        }
                                        Flow {
                                            Layout.fillWidth: true
                                            visible: answerCard.modelData.files.length > 0
                                            spacing: Theme.spaceXs

                                            Repeater {
                                                model: answerCard.modelData.files

                                                KitChip {
                                                    required property var modelData

                                                    objectName: "answerFile_" + modelData.id
                                                    text: modelData.name
                                                    glyph: modelData.icon
                                                    ToolTip.text: modelData.tip
                                                    ToolTip.visible: hovered
                                                    onClicked: responses.openFile(modelData.id)
                                                }
                                            }
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            visible: answerCard.modelData.files.length === 0
                                            text: answerCard.modelData.text
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font.italic: answerCard.modelData.empty
                                            font.pixelSize: Theme.bodyLarge.pixelSize
                                            color: answerCard.modelData.empty ? VeltoColors.faint : VeltoColors.text
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    ConfirmDialog {
        id: deleteDialog

        parent: Overlay.overlay
        title: "Hapus respons ini?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: yes => {
            if (yes)
                responses.deleteCurrent();
        }
    }
    ExportSheets {
        flow: responses.exportFlow
    }
}
