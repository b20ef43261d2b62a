import QtQuick
import QtQuick.Controls
import Velto.Widgets

// qmllint disable

// Every line of the desk's conversation with the files and approvals of its answers.
VeltoSheet {
    id: root

    property var lines: []

    signal decide(int line, int approval, string decision)
    signal openFile(var file, bool share)
    signal openLink(string link)

    objectName: "assistantTranscript"
    title: "Percakapan · " + root.lines.length + " pesan"
    openFraction: 0.7
    maxFraction: 0.95

    // While the pointer rests on the heading, which drags the sheet, the drawer takes no swipes
    // and with them leaves Escape alone: the sheet closes itself then.
    Shortcut {
        sequence: "Escape"
        enabled: root.visible && !root.interactive
        onActivated: root.close()
    }
    EmptyState {
        width: parent.width
        visible: root.lines.length === 0
        glyph: "forum"
        title: "Belum ada percakapan"
        message: "Ketik atau ucapkan keperluan Anda di meja resepsionis — semua jawaban tercatat di sini."
    }
    // A long conversation scrolls inside the sheet; its heading drags the sheet up to 95% of
    // the window.
    Flickable {
        id: scroller

        objectName: "assistantTranscriptList"
        visible: root.lines.length > 0
        width: parent.width
        height: visible ? root.bodyHeight : 0
        contentHeight: entries.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: entries

            width: scroller.width

            // By position: a line made anew for every streamed word would lose its selection and
            // the keyboard's place on its cards.
            Repeater {
                model: root.lines.length

                delegate: AssistantTranscriptLine {
                    lines: root.lines
                    width: entries.width
                    onDecide: (approval, decision) => root.decide(index, approval, decision)
                    onOpenFile: (file, share) => root.openFile(file, share)
                    onOpenLink: link => root.openLink(link)
                }
            }
        }
    }
}
