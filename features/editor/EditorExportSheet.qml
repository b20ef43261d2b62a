import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Editor
import Velto.Widgets

// qmllint disable

// The export sheet of a finished file: its name and size, then where it can go.
Item {
    id: root

    // Opens the sheet for a file; source is the EditorSource map the file was made from, if any.
    function show(path: string, name: string, source: var, allowPost: bool, allowSign: bool, media: bool) {
        exporter.show(path, name, source ?? ({}), allowPost, allowSign, media);
    }

    EditorExportState {
        id: exporter

        objectName: "editorExportState"
        onReady: sheet.open()
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onFolderRequested: folders => folderSheet.show(folders, "Workspace", "Simpan ke folder…", "")
        onRouteRequested: (location, extra) => VeltoOneAppState.router.push(location, extra)
    }
    VeltoSheet {
        id: sheet

        objectName: "editorExportSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                exporter.choose(String(value));
        }

        RowLayout {
            width: sheet.width
            spacing: Theme.spaceM

            Item {
                implicitWidth: Theme.spaceL
            }
            // The sheet also offers edited photos and video covers: they show as pictures.
            KitIcon {
                readonly property bool pdf: /\.pdf$/i.test(exporter.name)

                objectName: "editorExportIcon"
                glyph: pdf ? "picture_as_pdf" : "image"
                tone: pdf ? VeltoColors.bad : VeltoColors.info
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                Layout.bottomMargin: Theme.spaceS
                spacing: 0

                Label {
                    objectName: "editorExportName"
                    Layout.fillWidth: true
                    text: exporter.name
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                }
                Label {
                    Layout.fillWidth: true
                    text: exporter.sizeText
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            Item {
                implicitWidth: Theme.spaceL
            }
        }
        Rectangle {
            width: sheet.width
            height: 1
            color: VeltoColors.line
        }
        Repeater {
            model: exporter.rows

            delegate: MenuRow {
                required property var modelData
                required property int index

                objectName: "editorExport_" + modelData.key
                width: sheet.width
                glyph: modelData.glyph
                title: modelData.label
                subtitle: modelData.subtitle
                tappable: true
                last: index === exporter.rows.length - 1
                onActivated: sheet.closeWith(modelData.key)
            }
        }
        Item {
            width: sheet.width
            height: Theme.spaceL
        }
    }
    FolderTreeSheet {
        id: folderSheet

        parent: Overlay.overlay
        onFinished: value => exporter.answerFolder(value === undefined ? "" : String(value))
    }
}
