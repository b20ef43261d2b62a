pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The actions of one listed meeting: copy, invite, results, end, cancel and (for the host)
// delete.
VeltoSheet {
    id: root

    property var tile: ({})

    signal chosen(string word)

    objectName: "tileMenu"
    onFinished: word => {
        if (word)
            root.chosen(word);
    }

    ColumnLayout {
        width: parent.width
        spacing: 0

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: root.tile.title ?? ""
            textFormat: Text.PlainText
            font: Theme.titleMediumBold
            color: VeltoColors.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceS
            text: root.tile.url ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            elide: Text.ElideRight
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.sizeHairline
            color: VeltoColors.line
        }
        Repeater {
            model: [{
                    "word": "copy",
                    "label": "Salin tautan",
                    "glyph": "content_copy",
                    "shown": true
                }, {
                    "word": "invite",
                    "label": "Undang & bagikan",
                    "glyph": "person_add",
                    "shown": true
                }, {
                    "word": "results",
                    "label": "Rekaman & notulen",
                    "glyph": "auto_awesome",
                    "shown": true
                }, {
                    "word": "end",
                    "label": "Akhiri meeting",
                    "glyph": "stop_circle",
                    "shown": root.tile.upcoming === true
                }, {
                    "word": "cancel",
                    "label": "Batalkan meeting",
                    "glyph": "cancel",
                    "shown": root.tile.upcoming === true
                }, {
                    "word": "delete",
                    "label": "Hapus",
                    "glyph": "delete",
                    "shown": root.tile.isHost === true
                }]

            delegate: KitItemDelegate {
                id: entry

                required property var modelData

                objectName: "menu_" + entry.modelData.word
                Layout.fillWidth: true
                visible: entry.modelData.shown
                onClicked: root.closeWith(entry.modelData.word)

                contentItem: RowLayout {
                    spacing: Theme.spaceL

                    KitIcon {
                        glyph: entry.modelData.glyph
                        tone: entry.modelData.word === "delete" ? VeltoColors.bad : VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: entry.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.bodyLarge
                        color: entry.modelData.word === "delete" ? VeltoColors.bad : VeltoColors.text
                    }
                }
            }
        }
    }
}
