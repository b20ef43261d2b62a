import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ai
import Velto.Core
import Velto.Widgets

// qmllint disable

// The project briefs Velto AI answers from: each card opens its editor; "Brief baru" writes one.
Rectangle {
    id: root

    required property var route

    objectName: "briefsScreen"
    color: VeltoColors.paper

    BriefsState {
        id: briefs

        objectName: "briefsState"
        onToast: (text, bad) => toasts.show(text, bad, "", null)
        onSaved: sheet.close()
        onSaveFailed: text => sheet.failure = text
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Brief projek"
        canGoBack: true
        onBack: VeltoOneAppState.back()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 760)
        loading: briefs.loading && briefs.empty
        error: briefs.error !== "" && briefs.empty ? briefs.error : null
        empty: briefs.empty
        padBottom: Theme.spaceXxxl * 2
        onRefresh: briefs.reload()
        emptyPanel: Component {
            EmptyState {
                glyph: "campaign"
                title: "Belum ada brief"
                message: "Brief berisi info resmi projek (tanggal gajian, kontrak, aturan, kontak) yang dipakai Velto AI untuk menjawab karyawan & pejabat projek."
                actionLabel: "Buat brief"
                hasAction: true
                tone: VeltoColors.accentAi
                onAction: sheet.edit({})
            }
        }
        content: Component {
            Flickable {
                contentHeight: briefColumn.implicitHeight + Theme.spaceXxxl * 2
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: briefColumn

                    x: Theme.spaceL
                    width: parent.width - Theme.spaceL * 2
                    spacing: Theme.spaceM

                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Velto AI memakai brief ini untuk menjawab pertanyaan karyawan & pejabat projek (tanggal gajian, kontrak, aturan). Kosongkan isi untuk menghapus."
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                    ErrorNote {
                        Layout.fillWidth: true
                        visible: briefs.error !== ""
                        error: briefs.error
                        canRetry: true
                        onRetry: briefs.reload()
                    }
                    Repeater {
                        model: briefs.briefs
                        delegate: SoftCard {
                            id: card

                            required property var modelData

                            objectName: "briefCard"
                            Layout.fillWidth: true
                            tappable: true
                            innerPadding: Theme.spaceM
                            accessibleLabel: card.modelData.accessibleLabel
                            onTapped: sheet.edit(card.modelData)

                            ColumnLayout {
                                width: parent.width
                                spacing: Theme.spaceXs
                                RowLayout {
                                    Layout.fillWidth: true
                                    Text {
                                        Layout.fillWidth: true
                                        text: card.modelData.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        color: VeltoColors.text
                                        font: Theme.listTitle
                                    }
                                    Pill {
                                        visible: card.modelData.global
                                        text: "Global"
                                        tone: UiKit.Kraft
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.content
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 4
                                    elide: Text.ElideRight
                                    color: VeltoColors.muted
                                    font: Theme.bodySmall
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: card.modelData.footer
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.faint
                                    font: Theme.labelSmall
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    AccentButton {
        objectName: "briefNew"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        fullWidth: false
        glyph: "add"
        text: "Brief baru"
        ToolTip.visible: hovered
        ToolTip.text: "Tambah brief projek"
        onClicked: sheet.edit({})
    }
    BriefSheet {
        id: sheet

        saving: briefs.saving
        onSave: (project, content) => briefs.save(project, content)
    }
    ToastHost {
        id: toasts

        anchors.fill: parent
    }
}
