import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// A conversation without messages: what the AI does, four questions to start with and, for those
// who may edit, the way to a generated document.
Flickable {
    id: root

    required property DriveAiState ai

    signal generate

    contentHeight: column.implicitHeight + 2 * Theme.spaceXl
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column

        // On a wide window the column stands in the middle, under the centred heading's mark.
        width: Math.min(root.width - 2 * Theme.spaceL, 640)
        x: Math.max(Theme.spaceL, (root.width - width) / 2)
        y: Theme.spaceXl
        spacing: Theme.spaceM

        DriveAiMark {
            Layout.alignment: Qt.AlignHCenter
            size: 56
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Tanya isi dokumen Anda"
            textFormat: Text.PlainText
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceS
            horizontalAlignment: Text.AlignHCenter
            text: "Velto AI membaca file VelDrive yang bisa Anda akses dan menyertakan sumbernya."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.muted
        }
        Repeater {
            model: [["Ringkas dokumen terbaru", "summarize"], ["Cari kontrak yang akan berakhir bulan ini", "event_note"], ["Apa poin penting dari notulen rapat terakhir?", "groups"], ["Bandingkan dua penawaran harga terbaru", "compare_arrows"]]

            SoftCard {
                id: card

                required property var modelData

                Layout.fillWidth: true
                implicitHeight: suggestion.implicitHeight

                MenuRow {
                    id: suggestion

                    width: parent.width
                    glyph: card.modelData[1]
                    title: card.modelData[0]
                    tappable: true
                    last: true
                    trailing: arrow
                    onActivated: root.ai.send(card.modelData[0])
                }
            }
        }
        HeroCard {
            visible: root.ai.canEdit
            Layout.fillWidth: true
            innerPadding: Theme.spaceS

            // The card's gradient is dark in both themes: its icon, title, line and chevron take
            // the card's own light ink, never the page's text colours.
            ItemDelegate {
                id: generateRow

                objectName: "driveAiGenerate"
                width: parent.width
                padding: Theme.spaceS
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: "Buat dokumen dengan AI"
                Accessible.description: "Word atau PowerPoint, dengan referensi & riset web"
                onClicked: root.generate()

                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: generateRow.pressed ? Theme.fade(Theme.lightInk, 0.16) : generateRow.hovered ? Theme.fade(Theme.lightInk, 0.08) : Theme.transparent
                }
                contentItem: RowLayout {
                    spacing: Theme.spaceML

                    Rectangle {
                        Layout.preferredWidth: 36
                        Layout.preferredHeight: 36
                        radius: Theme.radiusSmall
                        color: Theme.fade(Theme.lightInk, 0.14)

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "note_add"
                            size: 19
                            tone: Theme.lightInk
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 1

                        Label {
                            objectName: "driveAiGenerateTitle"
                            width: parent.width
                            text: "Buat dokumen dengan AI"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.listTitle
                            color: Theme.lightInk
                        }
                        Label {
                            objectName: "driveAiGenerateLine"
                            width: parent.width
                            text: "Word atau PowerPoint, dengan referensi & riset web"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodySmall
                            color: Theme.fade(Theme.lightInk, 0.78)
                        }
                    }
                    KitIcon {
                        glyph: Theme.iconChevron
                        size: 20
                        tone: Theme.fade(Theme.lightInk, 0.78)
                    }
                }
            }
        }
    }
    Component {
        id: arrow

        KitIcon {
            glyph: "north_east"
            tone: VeltoColors.muted
        }
    }
}
