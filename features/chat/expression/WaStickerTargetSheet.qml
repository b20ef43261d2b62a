import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// Where the imported stickers go: a new pack, or one of the user's packs with room (the one
// used last first). chosen carries the pack id or "__new__"; empty when dismissed.
Item {
    id: root

    property var rows: []

    signal chosen(string target)

    // request: {title, rows: [{id, name, subtitle, tray}]}.
    function ask(request) {
        sheet.title = request.title;
        root.rows = request.rows;
        sheet.open();
    }

    anchors.fill: parent

    VeltoSheet {
        id: sheet

        objectName: "waStickerTargetSheet"
        height: Math.min(implicitHeight, root.height * 0.7)
        onFinished: value => root.chosen(value === undefined ? "" : value)

        Repeater {
            model: root.rows

            KitItemDelegate {
                id: row

                required property var modelData
                required property int index

                width: sheet.width
                Accessible.name: row.modelData.name
                onClicked: sheet.closeWith(row.modelData.id)

                contentItem: RowLayout {
                    spacing: Theme.spaceM

                    Rectangle {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        radius: row.index === 0 ? 20 : Theme.radiusSmall
                        color: row.index === 0 ? Qt.alpha(VeltoColors.accentChat, 0.14) : VeltoColors.paper2

                        KitIcon {
                            anchors.centerIn: parent
                            visible: row.modelData.tray === ""
                            glyph: row.index === 0 ? "create_new_folder" : "collections"
                            tone: row.index === 0 ? VeltoColors.accentChat : VeltoColors.faint
                        }
                        StickerImage {
                            anchors.fill: parent
                            anchors.margins: 2
                            visible: row.modelData.tray !== ""
                            url: row.modelData.tray
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.captionRegular
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
