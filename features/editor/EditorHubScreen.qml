import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.Widgets

// qmllint disable

// "Studio": the way into the editors. A card opens its editor, asking first where the file
// comes from; a photo's or a video's result goes on to its export or posting sheet.
Rectangle {
    id: root

    property string pickKind: ""

    signal backRequested

    // Asks where the file for an editor of kind comes from, then opens it.
    function openEditor(kind: string) {
        root.pickKind = kind;
        sourceSheet.open();
    }
    function openWith(kind: string, source: var) {
        opener.openWith(kind, source);
    }
    function toneOf(tone: string): color {
        switch (tone) {
        case "sign":
            return Theme.accent;
        case "bad":
            return VeltoColors.bad;
        case "info":
            return VeltoColors.info;
        case "ok":
            return VeltoColors.ok;
        case "ai":
            return VeltoColors.accentAi;
        case "warn":
            return VeltoColors.warn;
        default:
            return VeltoColors.accentMeet;
        }
    }
    function tap(key: string) {
        // A photo is picked first, edited in the studio and then offered in the export sheet.
        if (key === "sign" || key === "pdf" || key === "photo" || key === "video")
            root.openEditor(key);
        else if (key === "pdftools")
            VeltoOneAppState.router.push("/pdf-tools");
        else if (key === "scan")
            VeltoOneAppState.router.push("/scan");
        else
            // The collage maker has a route of its own.
            VeltoOneAppState.router.push("/editor/" + key);
    }

    objectName: "editorHubScreen"
    color: VeltoColors.paper

    EditorOpenState {
        id: opener

        objectName: "editorOpenState"
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onDriveRequested: extensions => drivePicker.show(extensions)
        onExportRequested: (path, name, source, allowPost, allowSign, media) => exportSheet.show(path, name, source, allowPost, allowSign, media)
        onVideoReady: (line, choices) => {
            videoSheet.line = line;
            videoSheet.choices = choices;
            videoSheet.open();
        }
        onFolderRequested: folders => folderSheet.show(folders, "Workspace", "Simpan ke folder…", "")
    }
    BigAppBar {
        id: bar

        objectName: "editorHubBar"
        width: parent.width
        title: "Studio"
        subtitle: "Edit foto, video, dan PDF"
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + 2 * Theme.spaceXxl
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: body

            x: (flick.width - width) / 2
            y: Theme.spaceS
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            Repeater {
                model: EditorHubUi.cards()

                SoftCard {
                    id: card

                    required property var modelData

                    objectName: "editorCard-" + card.modelData.key
                    Layout.fillWidth: true
                    tappable: true
                    innerPadding: Theme.spaceL
                    accessibleLabel: card.modelData.title + ". " + card.modelData.subtitle
                    onTapped: root.tap(card.modelData.key)

                    RowLayout {
                        width: parent.width
                        spacing: Theme.spaceM

                        Rectangle {
                            implicitWidth: 48
                            implicitHeight: 48
                            radius: Theme.radiusControl
                            color: VeltoColors.tint(root.toneOf(card.modelData.tone))

                            KitIcon {
                                anchors.centerIn: parent
                                glyph: card.modelData.glyph
                                tone: root.toneOf(card.modelData.tone)
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.title
                                textFormat: Text.PlainText
                                font: Theme.titleMediumBold
                                color: VeltoColors.text
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: card.modelData.subtitle
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.muted
                                wrapMode: Text.Wrap
                            }
                        }
                        KitIcon {
                            glyph: "chevron_right"
                            tone: VeltoColors.faint
                        }
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                horizontalAlignment: Text.AlignHCenter
                text: "Berkas dari VelDrive juga bisa dibuka langsung dari menu file Drive."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
    VeltoSheet {
        id: sourceSheet

        objectName: "editorSourceSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                opener.choose(root.pickKind, String(value));
        }

        Repeater {
            model: EditorHubUi.sourceChoices(root.pickKind)

            SheetAction {
                required property var modelData

                objectName: "editorSource-" + modelData.key
                width: sourceSheet.width
                glyph: modelData.glyph
                label: modelData.label
                onClicked: sourceSheet.closeWith(modelData.key)
            }
        }
    }
    VeltoSheet {
        id: videoSheet

        property string line
        property var choices: []

        objectName: "editorVideoSheet"
        parent: Overlay.overlay
        title: "Video siap"
        onFinished: value => {
            if (value !== undefined)
                opener.videoChoice(String(value));
        }

        Label {
            width: videoSheet.width
            leftPadding: Theme.spaceL
            rightPadding: Theme.spaceL
            text: videoSheet.line
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Repeater {
            model: videoSheet.choices

            SheetAction {
                required property var modelData

                width: videoSheet.width
                glyph: modelData.glyph
                label: modelData.label
                onClicked: videoSheet.closeWith(modelData.key)
            }
        }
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
                opener.openWith(root.pickKind, source);
        }
    }
    EditorExportSheet {
        id: exportSheet
    }
    FolderTreeSheet {
        id: folderSheet

        parent: Overlay.overlay
        onFinished: value => opener.answerFolder(value === undefined ? "" : String(value))
    }
}
