import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The rows are made by a repeater inside a page its opener creates, which a bound component
// refuses: they reach the page by id.
// qmllint disable unqualified

// Several ads metric entries collected here and saved in one request; closed(true) after saving.
Rectangle {
    id: root

    signal closed(bool saved)
    signal toast(string message, bool bad)

    color: VeltoColors.paper

    AdsBatchState {
        id: batch

        objectName: "adsBatchState"
        onFormRequested: form => pages.push(formPage.createObject(null, {
                "form": form
            }))
        onToast: (message, bad) => root.toast(message, bad)
        onSaved: root.closed(true)
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: main
    }
    Component {
        id: formPage

        FormPage {
            id: shownForm

            onClosed: {
                pages.pop();
                shownForm.destroy();
            }
        }
    }
    Item {
        id: main

        BigAppBar {
            id: bar

            objectName: "adsBatchBar"
            width: parent.width
            title: "Input massal"
            canGoBack: true
            onBack: root.closed(false)
        }
        Flickable {
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: saveBar.top
            contentHeight: column.implicitHeight + Theme.spaceXl
            clip: true

            Column {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                Label {
                    width: parent.width
                    text: "Tambahkan beberapa entri lalu simpan sekaligus. Entri baru menyalin isian sebelumnya."
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
                EmptyNote {
                    visible: batch.count === 0
                    width: parent.width
                    glyph: CenterUi.glyph("playlist_add")
                    title: "Belum ada entri"
                    message: "Tambahkan entri per platform/periode, lalu simpan sekaligus."
                }
                Repeater {
                    model: batch.entries

                    RowCard {
                        id: entryRow

                        required property var modelData
                        required property int index

                        width: column.width
                        tappable: true
                        icon: "query_stats"
                        color: entryRow.modelData.color
                        title: entryRow.modelData.title
                        subtitle: entryRow.modelData.subtitle
                        endRoom: removeEntry.width + Theme.spaceS
                        onTapped: batch.add(entryRow.index)

                        IconToolButton {
                            id: removeEntry

                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "close"
                            tone: VeltoColors.muted
                            tooltip: "Hapus entri"
                            onClicked: batch.removeAt(entryRow.index)
                        }
                    }
                }
                KitButton {
                    objectName: "adsBatchAdd"
                    text: "Tambah entri"
                    glyph: "add"
                    onClicked: batch.add(-1)
                }
                ErrorNote {
                    visible: batch.errorText.length > 0
                    width: parent.width
                    error: batch.errorText
                }
            }
        }
        Rectangle {
            id: saveBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: saveButton.implicitHeight + 2 * Theme.spaceL
            color: VeltoColors.surface

            KitButton {
                id: saveButton

                objectName: "adsBatchSave"
                anchors.fill: parent
                anchors.margins: Theme.spaceL
                text: batch.saving ? "" : batch.saveLabel
                enabled: !batch.saving && batch.count > 0
                fill: Theme.accent
                ink: Theme.textOnAccent
                Accessible.name: batch.saving ? "Menyimpan" : batch.saveLabel
                onClicked: batch.submit()

                BusyIndicator {
                    visible: batch.saving
                    running: batch.saving
                    anchors.centerIn: parent
                    height: parent.height * 0.6
                    width: height
                }
            }
        }
    }
}
