import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// Questions to the storage's AI about the content of files, with the files its answers drew on;
// stored conversations are reopened from the history.
Rectangle {
    id: root

    // The files the first question is limited to (storage file maps).
    property var files: []

    signal closed
    signal toast(string message, bool bad)
    signal openFile(var file)
    signal generate

    objectName: "driveAiScreen"
    color: VeltoColors.paper
    Component.onCompleted: {
        aiState.start(root.files);
        composer.focusField();
    }
    Keys.onEscapePressed: root.closed()

    DriveAiState {
        id: aiState

        objectName: "driveAiState"
        onToast: (message, bad) => root.toast(message, bad)
        onSessionsReady: sessionsSheet.open()
        onFocusComposer: composer.focusField()
        // After the rows of the change are made: a stored conversation opens at its end, a new
        // question or answer glides there.
        onToBottom: jump => Qt.callLater(() => root.toEnd(jump))
    }

    // Takes the conversation to its end: at once with jump or under reduced motion, else
    // gliding from where the reader was.
    function toEnd(jump: bool) {
        endGlide.stop();
        const from = list.contentY;
        list.positionViewAtEnd();
        const to = list.contentY;
        list.keptRows = list.count;
        if (jump || endGlide.duration === 0 || Math.abs(to - from) < 1)
            return;
        list.contentY = from;
        endGlide.from = from;
        endGlide.to = to;
        endGlide.start();
    }
    // The page's bar carries the AI mark before its name and the conversation's title.
    ToolBar {
        id: bar

        width: parent.width
        background: Rectangle {
            color: VeltoColors.paper
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            RoundIconButton {
                Layout.leftMargin: Theme.spaceS
                glyph: Theme.iconBack
                fill: Theme.transparent
                tooltip: "Kembali"
                onClicked: root.closed()
            }
            DriveAiMark {
                Layout.leftMargin: Theme.spaceM
                size: 32
            }
            Column {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceM

                Label {
                    width: parent.width
                    text: "Velto AI"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.appBarTitle
                }
                Label {
                    objectName: "driveAiTitle"
                    width: parent.width
                    text: aiState.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
            Row {
                Layout.rightMargin: Theme.spaceS

                RoundIconButton {
                    glyph: "history"
                    tooltip: "Riwayat"
                    fill: Theme.transparent
                    onClicked: aiState.showSessions()
                }
                RoundIconButton {
                    glyph: "add_comment"
                    tooltip: "Percakapan baru"
                    fill: Theme.transparent
                    onClicked: aiState.newChat()
                }
                RoundIconButton {
                    visible: aiState.canEdit
                    glyph: "note_add"
                    tooltip: "Buat dokumen"
                    fill: Theme.transparent
                    onClicked: root.generate()
                }
            }
        }
    }
    Column {
        objectName: "driveAiSkeleton"
        visible: aiState.loading
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceM
        Accessible.name: "Memuat percakapan"

        Repeater {
            model: 4

            Item {
                required property int index

                width: parent.width
                height: index % 2 === 0 ? 42 : 96

                Skeleton {
                    anchors.right: index % 2 === 0 ? parent.right : undefined
                    width: parent.width * (index % 2 === 0 ? 0.55 : 0.85)
                    height: parent.height
                    cornerRadius: Theme.radiusCard
                }
            }
        }
    }
    ListView {
        id: list

        objectName: "driveAiMessages"
        visible: !aiState.loading && aiState.messageCount > 0
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: composer.top
        topMargin: Theme.spaceM
        clip: true
        spacing: Theme.spaceS
        // Bubbles settle their heights after they are made (an answer's blocks, its sources),
        // which moves the end: the list stays at the end it was taken to while its rows are the
        // same and the reader has not scrolled away (-1: it follows nothing). A new row glides
        // there instead.
        property int keptRows: -1

        model: aiState.messageRows
        onContentHeightChanged: {
            if (list.keptRows === list.count && !endGlide.running)
                list.positionViewAtEnd();
        }
        onMovementStarted: list.keptRows = -1
        ScrollBar.vertical: ScrollBar {
            onPressedChanged: {
                if (pressed)
                    list.keptRows = -1;
            }
        }

        delegate: DriveAiBubble {
            required property var message

            modelData: message
            width: ListView.view.width
            onCopy: text => aiState.copyAnswer(text)
            onOpenSource: file => root.openFile(file)
        }
        footer: DriveAiTyping {
            width: ListView.view.width
            visible: aiState.typing
            height: visible ? implicitHeight : 0
        }

        NumberAnimation {
            id: endGlide

            objectName: "driveAiEndGlide"
            target: list
            property: "contentY"
            duration: Motion.duration(280)
            easing.type: Easing.OutCubic
            // Rows made on the way can move the end: it is settled once the glide is over.
            onFinished: {
                list.positionViewAtEnd();
                list.keptRows = list.count;
            }
        }
    }
    DriveAiEmpty {
        visible: !aiState.loading && aiState.messageCount === 0
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: composer.top
        ai: aiState
        onGenerate: root.generate()
    }
    DriveAiComposer {
        id: composer

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        ai: aiState
        onPickScope: picker.show(aiState.scopeFiles(), "Batasi ke file", "Velto AI hanya membaca file terpilih", true, "")
    }
    DriveAiSessionsSheet {
        id: sessionsSheet

        ai: aiState
    }
    DriveFilePickerSheet {
        id: picker

        onFinished: value => {
            if (value !== undefined)
                aiState.setScope(value);
        }
    }
}
