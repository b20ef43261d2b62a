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

        x: Theme.spaceL
        y: Theme.spaceXl
        width: Math.min(root.width - 2 * Theme.spaceL, 640)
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
            innerPadding: Theme.spaceL

            MenuRow {
                objectName: "driveAiGenerate"
                width: parent.width
                glyph: "note_add"
                tone: Theme.cropInk
                // The card's gradient is dark in both themes: the title takes the light tone.
                titleInTone: true
                title: "Buat dokumen dengan AI"
                subtitle: "Word atau PowerPoint, dengan referensi & riset web"
                tappable: true
                last: true
                onActivated: root.generate()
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
