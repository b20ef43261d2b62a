import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// A Word document or a presentation written by the storage's AI from a description, optionally
// after a stored reference and with web research; the result is stored in the storage.
Rectangle {
    id: root

    signal closed
    signal toast(string message, bool bad)
    signal openFile(var file)

    objectName: "driveGenerateScreen"
    color: VeltoColors.paper
    Keys.onEscapePressed: root.closed()

    DriveGenerateState {
        id: genState

        objectName: "driveGenerateState"
        onToast: (message, bad) => root.toast(message, bad)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Buat dokumen"
        canGoBack: true
        onBack: root.closed()
    }
    Flickable {
        id: flick

        // The finished document comes into view under the form.
        readonly property bool done: genState.hasResult

        onDoneChanged: flick.showEnd()
        onContentHeightChanged: flick.showEnd()

        function showEnd() {
            if (flick.done)
                flick.contentY = Math.max(0, flick.contentHeight - flick.height);
        }

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: form.implicitHeight + 4 + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: form

            x: Math.max(16, (flick.width - Theme.sizeSheetWidth * 1.4) / 2)
            y: 4
            width: Math.min(flick.width - 32, Theme.sizeSheetWidth * 1.4)
            spacing: Theme.spaceM

            HeroCard {
                Layout.fillWidth: true
                innerPadding: 20

                RowLayout {
                    width: parent.width
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        Layout.alignment: Qt.AlignTop
                        radius: 15
                        color: Theme.fade(Theme.cropInk, 0.12)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "auto_awesome"
                            tone: Theme.bannerInk
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceXxs

                        Label {
                            text: "Velto Document Agent"
                            textFormat: Text.PlainText
                            font: Theme.titleLarge
                            color: Theme.bannerInk
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "Tulis arahan, AI menyusun dokumen Word atau slide PowerPoint berformat VELTO."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: Theme.bannerInk
                        }
                    }
                }
            }
            DriveGenerateForm {
                id: fields

                Layout.fillWidth: true
                gen: genState
                onPickTemplate: picker.show([], "Dokumen referensi", "Gaya & isi dipelajari AI", false, "documents")
            }
            DriveGenerateProgress {
                Layout.fillWidth: true
                visible: genState.steps.length > 0 && (genState.generating || genState.error !== "" || genState.hasResult)
                gen: genState
            }
            ErrorNote {
                visible: genState.error !== ""
                Layout.fillWidth: true
                error: genState.error
                canRetry: true
                onRetry: fields.send()
            }
            DriveGenerateResult {
                visible: genState.hasResult
                Layout.fillWidth: true
                gen: genState
                onOpenFile: file => root.openFile(file)
            }
        }
    }
    DriveFilePickerSheet {
        id: picker

        onFinished: value => {
            if (value !== undefined)
                genState.setTemplate(value);
        }
    }
}
