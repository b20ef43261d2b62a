import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// The chat the minutes go to: the user's conversations (never the AI's), filtered by name.
VeltoSheet {
    id: root

    required property RecordingDetailScreenState detail
    property string filter
    // Bumped when the page loaded the conversations anew.
    property int revision: 0
    readonly property var rows: root.revision >= 0 ? root.detail.conversationRows(root.filter) : []

    // Opens the picker on the conversations just loaded.
    function openFresh() {
        root.revision += 1;
        root.open();
    }

    objectName: "chatPicker"
    title: "Kirim ke percakapan"
    onAboutToShow: {
        search.clear();
        root.filter = "";
    }

    ColumnLayout {
        width: root.width
        height: Math.max(220, (root.parent ? root.parent.height : 600) * 0.7 - Theme.sizeHero)
        spacing: Theme.spaceS

        TextField {
            id: search

            objectName: "chatSearch"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            placeholderText: "Cari grup atau kontak"
            Accessible.name: "Cari percakapan"
            leftPadding: Theme.spaceXxl + Theme.spaceS
            onTextChanged: root.filter = text.trim().toLowerCase()

            KitIcon {
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                tone: VeltoColors.muted
            }
        }
        EmptyNote {
            visible: root.rows.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            glyph: "forum"
            title: root.filter.length > 0 ? "Tidak ditemukan" : "Belum ada percakapan"
            message: root.filter.length > 0 ? "Coba nama grup atau kontak lain." : "Mulai percakapan di VeChat terlebih dahulu."
        }
        ListView {
            id: list

            visible: root.rows.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.rows

            delegate: MenuRow {
                required property var modelData

                width: list.width
                glyph: modelData.group ? "group" : "person"
                title: modelData.name
                subtitle: modelData.line
                tappable: true
                onActivated: {
                    const id = modelData.id;
                    const name = modelData.name;
                    root.close();
                    root.detail.sendToChat(id, name);
                }
            }
        }
    }
}
