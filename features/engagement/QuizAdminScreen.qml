import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The quiz game's question bank: search, categories, switching questions on and off, deleting,
// and adding or editing questions in the editor sheet.
EngagePage {
    id: root

    required property var route
    // What a row shows in the moment between its question leaving the list and the row itself.
    readonly property var goneCard: ({
            "id": "",
            "question": "",
            "answer": "",
            "pills": [],
            "active": false,
            "busy": true,
            "switchLabel": ""
        })

    function openEditor(id: string) {
        bank.edit(editorSheet.editor, id);
        editorSheet.open();
    }

    title: "Kelola Kuis"
    onRefresh: bank.load()
    Component.onCompleted: bank.start()

    QuizAdminState {
        id: bank

        objectName: "quizState"
        onToast: (message, bad) => root.toast(message, bad)
    }
    QuizEditorSheet {
        id: editorSheet

        onSaved: message => {
            root.toast(message, false);
            bank.load();
        }
        onFailed: message => root.toast(message, true)
    }
    ConfirmDialog {
        id: removeDialog

        property string questionId

        objectName: "quizRemoveDialog"
        parent: Overlay.overlay
        title: "Hapus soal?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                bank.remove(removeDialog.questionId);
        }

        // A long question is cut at four lines, so the buttons stay in the window.
        contentItem: Label {
            objectName: "quizRemoveText"
            text: removeDialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            color: VeltoColors.text
            font: Theme.bodyMedium
            lineHeight: 1.45
        }
    }
    EmptyState {
        width: parent.width
        visible: bank.locked
        glyph: "lock"
        title: "Khusus admin"
        message: "Bank soal Kuis VELTO hanya bisa dikelola admin."
    }
    Column {
        width: parent.width
        visible: !bank.locked
        spacing: Theme.spaceM

        TextField {
            id: search

            objectName: "quizSearch"
            width: parent.width
            placeholderText: "Cari soal…"
            leftPadding: Theme.sizeIcon + 2 * Theme.spaceM
            rightPadding: Theme.sizeIcon + 2 * Theme.spaceM
            text: bank.searchText
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.name: "Cari soal"
            onTextEdited: bank.searchText = text
            onAccepted: bank.load()

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                tone: VeltoColors.muted
                Accessible.ignored: true
            }
            IconToolButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: search.text.length > 0
                glyph: "close"
                tooltip: "Hapus pencarian"
                onClicked: bank.clearSearch()
            }
        }
        ChipRow {
            width: parent.width
            margin: 0
            model: [""].concat(bank.categories)

            delegate: KitChip {
                required property string modelData

                objectName: "quizChip_" + (modelData.length > 0 ? modelData : "Semua")
                text: modelData.length > 0 ? modelData : "Semua"
                chosen: bank.category === modelData
                onClicked: bank.chooseCategory(modelData)
            }
        }
        ErrorState {
            width: parent.width
            visible: bank.view === "error"
            compact: true
            error: bank.error
            canRetry: true
            onRetry: bank.retry()
        }
        SkeletonList {
            width: parent.width
            visible: bank.view === "loading"
            rowCount: 4
        }
        Label {
            objectName: "quizSummary"
            width: parent.width
            visible: bank.view === "data"
            text: bank.summary
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        EmptyState {
            width: parent.width
            visible: bank.view === "data" && bank.cards.length === 0
            compact: true
            glyph: "quiz"
            title: "Belum ada soal"
            message: "Tambah soal pertama untuk Kuis VELTO."
            hasAction: true
            actionLabel: "Tambah soal"
            onAction: root.openEditor("")
        }
        // One row per id: an unchanged list of ids keeps its rows, so a switch pressed with the
        // keyboard keeps its focus while its save runs and after.
        Repeater {
            model: bank.view === "data" ? bank.ids : []

            QuizQuestionCard {
                required property string modelData

                width: parent.width
                // Found by id: while a reload replaces the list, a row about to go may read the
                // new cards for a moment.
                card: bank.cards.find(c => c.id === modelData) ?? root.goneCard
                onTapped: root.openEditor(modelData)
                onToggled: active => bank.toggle(modelData, active)
                onRemoveAsked: {
                    removeDialog.questionId = modelData;
                    removeDialog.message = bank.questionText(modelData);
                    removeDialog.open();
                }
            }
        }
        // Room at the end so that the floating button covers no card.
        Item {
            width: 1
            height: Theme.sizeFilledButton + Theme.spaceXl
        }
    }
    AccentButton {
        objectName: "quizAdd"
        parent: root
        visible: !bank.locked
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        text: "Tambah soal"
        glyph: Theme.iconAdd
        onClicked: root.openEditor("")
    }
}
