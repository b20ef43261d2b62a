pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The "Dokumen" tab: upload, the types still missing, and the documents with their versions.
Flickable {
    id: root

    required property PersonalDataState state

    signal uploadRequested(string type)
    signal documentOpened(int index)

    contentHeight: content.implicitHeight + Theme.spaceXxl
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    PullToRefresh {
        parent: root.parent
        target: root
        onTriggered: root.state.load()
    }
    ColumnLayout {
        id: content

        x: Math.max(Theme.spaceL, (root.width - Theme.sizeFormWidth) / 2)
        width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
        spacing: Theme.spaceM

        SoftCard {
            Layout.fillWidth: true
            tone: VeltoColors.tint(VeltoColors.kraftDark, 0.1)
            innerPadding: Theme.spaceL

            RowLayout {
                width: parent.width
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "folder_shared"
                    tone: VeltoColors.kraftDark
                }
                Label {
                    Layout.fillWidth: true
                    text: "Tersimpan di VelDrive › Data Pribadi (hanya Anda & HR). Unggah ulang jenis yang sama = versi baru; dokumen tidak dapat dihapus."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
            }
        }
        AccentButton {
            objectName: "uploadDocument"
            Layout.fillWidth: true
            text: "Unggah dokumen"
            glyph: "upload_file"
            onClicked: root.uploadRequested("")
        }
        Flow {
            Layout.fillWidth: true
            visible: root.state.missingDocuments.length > 0
            spacing: 6

            Label {
                height: Theme.sizeChip
                verticalAlignment: Text.AlignVCenter
                text: "Belum ada: "
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
            Repeater {
                model: root.state.missingDocuments

                KitChip {
                    required property var modelData

                    text: modelData.label
                    glyph: modelData.icon
                    Accessible.name: "Unggah " + modelData.label
                    onClicked: root.uploadRequested(modelData.key)
                }
            }
        }
        SectionHeader {
            Layout.fillWidth: true
            title: "Dokumen saya"
        }
        SoftCard {
            Layout.fillWidth: true
            visible: root.state.documents.length > 0

            Column {
                id: docsColumn

                width: parent.width

                Repeater {
                    model: root.state.documents

                    MenuRow {
                        required property var modelData

                        width: docsColumn.width
                        glyph: modelData.icon
                        tone: VeltoColors.kraftDark
                        title: modelData.title
                        subtitle: modelData.subtitle
                        last: modelData.last
                        tappable: true
                        onActivated: root.documentOpened(modelData.index)
                    }
                }
            }
        }
        EmptyState {
            Layout.fillWidth: true
            visible: root.state.documents.length === 0
            compact: true
            glyph: "folder_open"
            title: "Belum ada dokumen"
            message: "Unggah KTP, KK, NPWP, ijazah, CV, dan buku tabungan."
        }
    }
}
