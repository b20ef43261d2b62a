import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// The screen of one server or device tool: the input files, the tool's options, the run with its
// status, and one card per result with what can be done with it.
Rectangle {
    id: root

    required property string toolId
    property var initialFiles: []

    property bool followResults: false

    signal backRequested
    signal toolRequested(string id, var source)

    function showEnd() {
        if (root.followResults)
            flick.contentY = Math.max(0, flick.contentHeight - flick.height);
    }

    objectName: "pdfToolScreen"
    color: VeltoColors.paper
    Component.onCompleted: tool.start(root.toolId, root.initialFiles)

    PdfToolScreenState {
        id: tool

        objectName: "pdfToolState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onPasswordRequested: (name, retry) => password.ask(name, retry)
        onFolderRequested: folders => folderSheet.show(folders, "Workspace", "Simpan ke folder…", "")
        onOpenToolRequested: (id, source) => root.toolRequested(id, source)
        // New results are brought into view, until the user scrolls himself.
        onOutputsChanged: {
            root.followResults = tool.outputs.length > 0;
            root.showEnd();
        }
    }
    BigAppBar {
        id: bar

        objectName: "pdfToolBar"
        width: parent.width
        title: tool.tool.title ?? ""
        subtitle: tool.tool.subtitle ?? ""
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: flick

        objectName: "pdfToolList"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: runBar.top
        contentHeight: body.implicitHeight + 2 * Theme.spaceXxl
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onContentHeightChanged: root.showEnd()
        onMovementStarted: root.followResults = false
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: body

            x: Theme.spaceL
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceS

            SoftCard {
                objectName: "pdfToolOffline"
                Layout.fillWidth: true
                visible: !tool.serverAvailable
                tone: VeltoColors.warnSoft
                innerPadding: Theme.spaceL

                Label {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: "Alat ini belum aktif di server VELTO. Hubungi admin TI."
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                }
            }
            SectionTitle {
                Layout.fillWidth: true
                title: tool.tool.multi ? "Berkas (urutan = urutan hasil)" : "Berkas"
            }
            PdfToolFiles {
                Layout.fillWidth: true
                screen: tool
                onAddRequested: addSheet.open()
            }
            PdfToolOptionsForm {
                id: options

                Layout.fillWidth: true
                screen: tool
            }
            ColumnLayout {
                objectName: "pdfToolBusy"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceL
                visible: tool.busy
                spacing: Theme.spaceS

                Label {
                    objectName: "pdfToolStatus"
                    Layout.fillWidth: true
                    text: tool.status
                    textFormat: Text.PlainText
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: tool.status
                    Accessible.description: "status"
                }
                ProgressBar {
                    Layout.fillWidth: true
                    indeterminate: tool.progress < 0
                    value: Math.max(0, tool.progress)
                }
                KitButton {
                    objectName: "pdfToolCancel"
                    Layout.alignment: Qt.AlignRight
                    visible: tool.jobRunning
                    enabled: !tool.cancelling
                    glyph: Theme.iconClose
                    text: tool.cancelling ? "Membatalkan…" : "Batalkan"
                    onClicked: tool.cancelJob()
                }
            }
            PdfToolResults {
                Layout.fillWidth: true
                screen: tool
                onChainRequested: index => chainSheet.show(index)
            }
        }
    }
    Rectangle {
        id: runBar

        // The toast stands above the run button, never over it.
        Component.onCompleted: ToastClearance.add(runBar)
        Component.onDestruction: ToastClearance.remove(runBar)
        anchors.bottom: parent.bottom
        width: parent.width
        height: run.implicitHeight + 2 * Theme.spaceM
        color: VeltoColors.surface

        KitButton {
            id: run

            objectName: "pdfToolRun"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            fill: VeltoColors.text
            ink: VeltoColors.paper
            busy: tool.busy
            enabled: tool.runEnabled
            glyph: tool.busy ? "" : (tool.tool.icon ?? "")
            text: tool.busy ? "Memproses…" : tool.runLabel
            onClicked: {
                root.forceActiveFocus();
                tool.run();
            }
        }
    }
    PdfAddFilesSheet {
        id: addSheet

        screen: tool
        onDriveRequested: drivePicker.show(tool.tool.exts ?? ["pdf"])
    }
    EditorDrivePickerSheet {
        id: drivePicker

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFinished: value => {
            if (value && value.id !== undefined)
                download.start(value);
        }
    }
    EditorDownloadDialog {
        id: download

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onDone: source => {
            if (source)
                tool.addSource(source);
        }
    }
    FolderTreeSheet {
        id: folderSheet

        onFinished: value => tool.answerFolder(value === undefined ? "" : String(value))
    }
    PdfPasswordDialog {
        id: password

        onAnswered: value => {
            if (value === undefined)
                tool.cancelPassword();
            else
                tool.answerPassword(value);
        }
    }
    PdfToolPickSheet {
        id: chainSheet

        screen: tool
    }
}
