import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The desk's top bar: back, the title, the specialist and panel buttons, and history and
// settings (behind "Lainnya" on a narrow bar).
Item {
    id: root

    // History and settings move behind "Lainnya" before the title would be cut short.
    readonly property bool narrow: root.width < 520
    readonly property color roundFill: Qt.alpha(VeltoColors.surface, 0.88)

    signal back
    signal specialists
    signal panel
    signal history
    signal settings

    implicitHeight: row.implicitHeight + 2 * Theme.spaceS

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spaceS
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceL
        spacing: Theme.spaceS

        RoundIconButton {
            objectName: "assistantBack"
            glyph: "arrow_back"
            tooltip: "Kembali"
            iconSize: 21
            fill: root.roundFill
            onClicked: root.back()
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: title.implicitHeight

            // A pill under the title keeps it readable over the lobby's window frames: as tall
            // as both lines with a margin, its corners rounded no more than keeps the lines' ends
            // inside it.
            Rectangle {
                objectName: "assistantTitlePill"
                x: -Theme.spaceS
                y: -Theme.spaceXs
                width: Math.min(parent.width, Math.max(titleLine.implicitWidth, subLine.implicitWidth)) + 2 * Theme.spaceS
                height: title.height + 2 * Theme.spaceXs
                radius: Theme.radiusCard
                color: root.roundFill
            }
            Column {
                id: title

                objectName: "assistantTitleColumn"
                width: parent.width
                Accessible.role: Accessible.Heading
                Accessible.name: "Meja Resepsionis"

                Text {
                    id: titleLine

                    width: parent.width
                    text: "Meja Resepsionis"
                    elide: Text.ElideRight
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Text {
                    id: subLine

                    width: parent.width
                    text: "Asisten VELTO"
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.ink3
                }
            }
        }
        RoundIconButton {
            objectName: "assistantSpecialists"
            glyph: "groups"
            tooltip: "Pilih petugas"
            iconSize: 21
            fill: root.roundFill
            onClicked: root.specialists()
        }
        RoundIconButton {
            objectName: "assistantPanel"
            glyph: "forum"
            tooltip: "Diskusi panel"
            iconSize: 21
            fill: root.roundFill
            onClicked: root.panel()
        }
        RoundIconButton {
            objectName: "assistantHistory"
            visible: !root.narrow
            glyph: "history"
            tooltip: "Riwayat percakapan"
            iconSize: 21
            fill: root.roundFill
            onClicked: root.history()
        }
        RoundIconButton {
            objectName: "assistantSettings"
            visible: !root.narrow
            glyph: "tune"
            tooltip: "Pengaturan Asisten"
            iconSize: 21
            fill: root.roundFill
            onClicked: root.settings()
        }
        RoundIconButton {
            id: more

            objectName: "assistantMore"
            visible: root.narrow
            glyph: "more_vert"
            tooltip: "Lainnya"
            iconSize: 21
            fill: root.roundFill
            onClicked: menu.visible ? menu.close() : menu.popupUnder(more)

            KitMenu {
                id: menu

                entries: [{
                        "action": "history",
                        "glyph": "history",
                        "label": "Riwayat percakapan"
                    }, {
                        "action": "settings",
                        "glyph": "tune",
                        "label": "Pengaturan Asisten"
                    }]
                onFinished: value => {
                    if (value === "history")
                        root.history();
                    else if (value === "settings")
                        root.settings();
                }
            }
        }
    }
}
