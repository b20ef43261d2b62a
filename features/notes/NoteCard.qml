// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// One note on the notes screen: its first picture, title with the pinned and pending marks, the
// body's first lines, the checklist's progress and the first labels.
AbstractButton {
    id: root

    // The card as NotesCards gives it: {id, title, body, color, pinned, pending, image, done,
    // total, labels}.
    required property var card

    signal longPressed

    objectName: "noteCard_" + (root.card.id ?? "")
    implicitHeight: column.implicitHeight
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.card.title ?? ""
    Accessible.description: "opsi catatan"
    onPressAndHold: root.longPressed()
    onClicked: VeltoOneAppState.router.push("/notes/" + encodeURIComponent(root.card.id))
    // Without a finger: the right button or the menu key opens the quick actions.
    // Return and Enter open it as Space does.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true;
            root.longPressed();
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
            event.accepted = true;
            root.clicked();
        }
    }

    background: Rectangle {
        radius: 18
        color: NoteColors.bg(root.card.color ?? "")
        border.width: NoteColors.isColour(root.card.color ?? "") ? (VeltoColors.isDark ? 1 : 0) : 1
        border.color: NoteColors.isColour(root.card.color ?? "") ? Qt.alpha(NoteColors.dot(root.card.color), 0.28) : VeltoColors.line
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: root.longPressed()
    }
    contentItem: Item {}

    ColumnLayout {
        id: column

        width: root.width
        spacing: 0

        // The picture is made only for a note that has one: a board has thousands of cards.
        Loader {
            active: (root.card.image ?? "") !== ""
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: active ? width * 3 / 4 : 0
            sourceComponent: Image {
                source: root.card.image ?? ""
                sourceSize.width: 2 * width
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                clip: true
                Accessible.name: "Gambar catatan"

                Rectangle {
                    anchors.fill: parent
                    visible: parent.status === Image.Error
                    color: VeltoColors.paper2

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: "image"
                        tone: VeltoColors.faint
                    }
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Text {
                    Layout.fillWidth: true
                    text: root.card.title ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.sans(15, Font.Bold, 0)
                    lineHeight: 1.3
                }
                KitIcon {
                    visible: root.card.pinned ?? false
                    glyph: "push_pin"
                    size: 14
                    tone: VeltoColors.tabDark
                    Accessible.ignored: false
                    Accessible.name: "Disematkan"
                }
                KitIcon {
                    objectName: "notePending_" + (root.card.id ?? "")
                    visible: root.card.pending ?? false
                    glyph: "cloud_upload"
                    size: 14
                    tone: VeltoColors.muted
                    Accessible.ignored: false
                    Accessible.name: "Menunggu sinkron"
                }
            }
            MarkdownLiteView {
                visible: (root.card.body ?? "") !== ""
                Layout.fillWidth: true
                Layout.topMargin: (root.card.title ?? "") !== "" ? 6 : 0
                text: root.card.body ?? ""
                maxLines: 8
                fontSize: 13.5
            }
            RowLayout {
                visible: (root.card.total ?? 0) > 0
                Layout.fillWidth: true
                Layout.topMargin: 10
                spacing: 8

                // The checklist's progress, drawn plainly (a card is not a control of its own).
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 4
                    radius: 2
                    color: Qt.alpha(VeltoColors.text, VeltoColors.isDark ? 0.1 : 0.06)
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: "Checklist selesai"
                    Accessible.description: (root.card.done ?? 0) + " dari " + (root.card.total ?? 0)

                    Rectangle {
                        width: parent.width * (root.card.done ?? 0) / Math.max(1, root.card.total ?? 1)
                        height: parent.height
                        radius: 2
                        color: VeltoColors.ok
                    }
                }
                Text {
                    objectName: "noteChecklist_" + (root.card.id ?? "")
                    text: (root.card.done ?? 0) + "/" + (root.card.total ?? 0)
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.sans(11.5, Font.DemiBold, 0)
                }
            }
            Flow {
                visible: (root.card.labels ?? []).length > 0
                Layout.fillWidth: true
                Layout.topMargin: 10
                spacing: 6

                Repeater {
                    model: (root.card.labels ?? []).slice(0, 3)

                    Label {
                        required property string modelData

                        text: modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 3
                        bottomPadding: 3
                        color: VeltoColors.muted
                        font: Theme.sans(11, Font.DemiBold, 0)
                        background: Rectangle {
                            radius: height / 2
                            color: Qt.alpha(VeltoColors.text, VeltoColors.isDark ? 0.1 : 0.06)
                        }
                    }
                }
            }
        }
    }
}
